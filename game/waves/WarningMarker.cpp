/*
 * Drives a blink and a growing fill from one clock, `elapsed`, which restarts on activation. Awake
 * stores the built opacities and fill scale, and Show works from those stored values, so repeated
 * frames do not compound. A marker sits in a shared static list from OnEnable to OnDisable, and
 * Live hands out that same list.
 */
#include "game/waves/WarningMarker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
std::vector<WarningMarker*>& Registry() {
    static std::vector<WarningMarker*> live;
    return live;
}
float Footprint(const engine::MeshShape& shape) {
    return shape.kind == engine::MeshKind::Cylinder ? 3.1416f * shape.size.x * shape.size.x
                                                    : shape.size.x * shape.size.z;
}
}  // namespace

const std::vector<WarningMarker*>& WarningMarker::Live() {
    return Registry();
}

void WarningMarker::OnDisable() {
    std::erase(Registry(), this);
}

void WarningMarker::Awake() {
    meshes_ = gameObject->GetComponentsInChildren<engine::MeshRenderer>(true);
    alphas_.clear();
    for (engine::MeshRenderer* mesh : meshes_) {
        alphas_.push_back(mesh->material.color.a);
        if (!area || Footprint(mesh->mesh) > Footprint(area->mesh)) area = mesh;
    }
    if (fill) fillScale_ = fill->localScale();
}

void WarningMarker::OnEnable() {
    Registry().push_back(this);
    elapsed = 0;
    Show(0);
}

void WarningMarker::Update() {
    elapsed += engine().time.deltaTime;
    if (elapsed >= seconds) {
        gameObject->SetActive(false);
        return;
    }
    Show(elapsed);
}

void WarningMarker::Show(float t) {
    // A cosine starts at its peak: with 4 blinks a second the marker is at maxAlpha at 0 s, at
    // minAlpha at 0.125 s and back at 0.25 s.
    const float wave = 0.5f + 0.5f * std::cos(t * blinksPerSecond * 6.2831853f);
    const float alpha = minAlpha + (maxAlpha - minAlpha) * wave;
    for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i]->material.color.a = alphas_[i] * alpha;
    if (fill) {
        const float u = seconds > 0 ? std::min(t / seconds, 1.0f) : 1.0f;
        // Axes left out of fillAxes keep factor 1: halfway through, (1, 0, 1) gives (0.5, 1, 0.5).
        const engine::Vec3 grow = engine::Vec3(1) - fillAxes + fillAxes * u;
        fill->SetLocalScale(fillScale_ * grow);
    }
}

}  // namespace game
