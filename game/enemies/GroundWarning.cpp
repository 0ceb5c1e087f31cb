/*
 * Runs a timed ground marker: Play shows the shapes and starts the countdown, Update repaints them
 * from the elapsed share, and Stop hides them. Enabled markers are listed in Live even while idle,
 * so readers need isPlaying to tell.
 */
#include "game/enemies/GroundWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
std::vector<GroundWarning*>& Registry() {
    static std::vector<GroundWarning*> live;
    return live;
}
}  // namespace

const std::vector<GroundWarning*>& GroundWarning::Live() {
    return Registry();
}

void GroundWarning::OnEnable() {
    Registry().push_back(this);
}

void GroundWarning::OnDisable() {
    std::erase(Registry(), this);
}

void GroundWarning::Awake() {
    Show(false);
}

void GroundWarning::Play() {
    // The 0.05 s floor, repeated in Update, keeps the progress division away from zero.
    timeLeft_ = std::max(duration, 0.05f);
    Show(true);
    Paint(0);
}

void GroundWarning::Stop() {
    timeLeft_ = 0;
    Show(false);
}

void GroundWarning::Update() {
    if (timeLeft_ <= 0) return;
    timeLeft_ -= engine().time.deltaTime;
    if (timeLeft_ <= 0) {
        Stop();
        return;
    }
    // With duration 1.5 and 0.75 s left, progress is 0.5.
    Paint(1 - timeLeft_ / std::max(duration, 0.05f));
}

void GroundWarning::Show(bool on) {
    for (engine::MeshRenderer* r : {outline, fill})
        if (r) r->gameObject->SetActive(on);
}

void GroundWarning::Paint(float progress) {
    // A quick pulse that speeds up as the hit comes closer.
    const float pulse = 0.5f + 0.5f * std::sin(progress * progress * 40.0f);
    if (outline) {
        engine::Color c = color;
        // Alpha swings between 55% and 100% of the authored value.
        c.a = color.a * (0.55f + 0.45f * pulse);
        outline->material.color = c;
    }
    if (fill) {
        engine::Color c = color;
        c.a = std::min(1.0f, color.a + 0.25f);
        fill->material.color = c;
        fill->material.emissive = engine::Color(color.r * 0.5f * pulse, color.g * 0.2f * pulse, 0, 1);
        // The lower bound keeps the scale from collapsing to zero at the start.
        const float s = std::clamp(progress, 0.02f, 1.0f);
        if (engine::Transform* t = fillPivot ? fillPivot : fill->transform())
            t->SetLocalScale(fillAlongZ ? engine::Vec3(1, 1, s) : engine::Vec3(s, 1, s));
    }
}

}  // namespace game
