/*
 * Builds the ground shapes that a GroundWarning plays. Warning makes the root object with the
 * component, Part adds the hidden meshes under it, and the two public builders store those meshes
 * in the component's outline and fill before returning it. Both helpers create objects through the
 * current engine, so one must exist when a builder is called.
 */
#include "game/content/WarningMarkers.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game::content {

namespace {

constexpr float kLift = 0.04f;  // above the floor's own patches, below every body

engine::MeshRenderer* Part(engine::Transform* parent, const char* name, const engine::MeshShape& shape,
                           const engine::Vec3& pos) {
    engine::GameObject* go = engine::Engine::Current()->CreateGameObject(name, parent);
    go->transform.SetLocalPosition(pos);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    go->SetActive(false);  // shown only while the warning plays
    return r;
}

GroundWarning* Warning(engine::Transform* parent, const char* name, const engine::Vec3& localPos,
                       float duration, const engine::Color& color) {
    engine::GameObject* go = engine::Engine::Current()->CreateGameObject(name, parent);
    go->transform.SetLocalPosition(localPos);
    auto* w = go->AddComponent<GroundWarning>();
    w->duration = duration;
    w->color = color;
    return w;
}

}  // namespace

GroundWarning* AddLineWarning(engine::Transform* parent, float length, float width, float duration,
                              const engine::Vec3& localPos, const engine::Color& color) {
    GroundWarning* w = Warning(parent, "WarningLine", localPos, duration, color);
    engine::Transform* root = w->transform();
    // The plane is centred on its own position, so it is moved forward by half its length: a strip
    // of length 6 sits at z = 3 and covers 0 to 6.
    w->outline = Part(root, "Area", engine::MeshShape::Plane(width, length), {0, kLift, length * 0.5f});
    // The fill hangs under a pivot at the strip's start, so stretching the pivot along Z grows the
    // fill from that end and not from its middle. The pivot stays active; only the mesh under it
    // is hidden.
    engine::GameObject* pivot = engine::Engine::Current()->CreateGameObject("FillPivot", root);
    pivot->transform.SetLocalPosition({0, kLift + 0.01f, 0});
    w->fillPivot = &pivot->transform;
    // At 0.8 of the width the fill leaves a rim of the area visible on both sides: 0.2 each for a
    // strip 2 wide.
    w->fill =
        Part(w->fillPivot, "Fill", engine::MeshShape::Plane(width * 0.8f, length), {0, 0, length * 0.5f});
    w->fillAlongZ = true;
    return w;
}

GroundWarning* AddDiscWarning(engine::Transform* parent, float radius, float duration,
                              const engine::Vec3& localPos, const engine::Color& color) {
    GroundWarning* w = Warning(parent, "WarningDisc", localPos, duration, color);
    engine::Transform* root = w->transform();
    w->outline = Part(root, "Area", engine::MeshShape::Cylinder(radius, 0.02f, 24), {0, kLift, 0});
    // A disc grows evenly about its own centre, so it needs no pivot. The extra 0.01 of height
    // keeps the fill from coinciding with the area below it.
    w->fill = Part(root, "Fill", engine::MeshShape::Cylinder(radius, 0.03f, 24), {0, kLift + 0.01f, 0});
    return w;
}

}  // namespace game::content
