#include "game/content/ArenaBorder.h"

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/CharacterTemplate.h"

namespace game::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;

constexpr float kRadius = 9;   // 18 units across: room to dodge, no room to run off
constexpr int kSegments = 24;  // wall pieces around the ring
constexpr float kWallHeight = 2;
constexpr float kWallThickness = 0.5f;
// The walls are drawn low, about knee-high on the character, so the camera above and behind sees
// over the near side of the ring; the blocking box stays full height.
constexpr float kLookHeight = 0.45f;

engine::MeshRenderer* Part(engine::Engine& e, const char* name, Transform* parent, const MeshShape& shape,
                           const Color& c, const Vec3& pos, const Vec3& euler = Vec3(0),
                           const Vec3& scale = Vec3(1), const Color& glow = Color::Black()) {
    GameObject* go = e.CreateGameObject(name, parent);
    go->transform.SetLocalPosition(Vec3(pos.x, pos.y * kLookHeight, pos.z));
    go->transform.SetLocalEulerAngles(euler);
    go->transform.SetLocalScale(Vec3(scale.x, scale.y * kLookHeight, scale.z));
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = c;
    r->material.emissive = glow;
    return r;
}

// One piece of wall: a pivot on the ring turned along it, with the blocking box every map shares
// and the map's own look.
using Look = void (*)(engine::Engine&, Transform* piece, float length, int index);

void FarmLook(engine::Engine& e, Transform* piece, float length, int index) {
    const Color wood = Color::FromRGB(130, 84, 44);
    const Color dark = Color::FromRGB(96, 62, 34);
    Part(e, "Post", piece, MeshShape::Cylinder(0.16f, 2.2f, 6), dark, Vec3(0, 1.1f, -length * 0.5f));
    Part(e, "PostCap", piece, MeshShape::Cone(0.19f, 0.2f, 6), dark, Vec3(0, 2.3f, -length * 0.5f));
    for (float h : {0.7f, 1.5f})
        Part(e, "Rail", piece, MeshShape::Box(Vec3(0.1f, 0.22f, length)), wood, Vec3(0, h, 0));
    // A bale of straw against every fourth piece, on the outside: nothing inside but the fight.
    if (index % 4 == 0)
        Part(e, "Bale", piece, MeshShape::Box(Vec3(0.7f, 0.6f, 1.1f)), Color::FromRGB(222, 190, 110),
             Vec3(0.6f, 0.3f, 0));
}

void MineLook(engine::Engine& e, Transform* piece, float length, int index) {
    const Color rock = Color::FromRGB(120, 104, 88);
    const Color dark = Color::FromRGB(90, 78, 66);
    const float k = static_cast<float>(index % 3);
    Part(e, "Boulder", piece, MeshShape::Sphere(0.9f, 7), index % 2 ? rock : dark,
         Vec3(0, 0.8f, -length * 0.25f), Vec3(0, 30 * k, 10), Vec3(0.9f, 1.1f + 0.15f * k, 1.0f));
    Part(e, "Boulder", piece, MeshShape::Sphere(0.8f, 6), index % 2 ? dark : rock,
         Vec3(0, 0.7f, length * 0.3f), Vec3(10, 70 * k, 0), Vec3(0.8f, 1.0f, 0.9f));
    Part(e, "Rubble", piece, MeshShape::Sphere(0.4f, 5), rock, Vec3(0.3f, 1.6f, 0), Vec3(20, 0, 0));
}

void TempleLook(engine::Engine& e, Transform* piece, float length, int index) {
    const Color stone = Color::FromRGB(196, 192, 180);
    const Color red = Color::FromRGB(190, 40, 35);
    Part(e, "Wall", piece, MeshShape::Box(Vec3(0.45f, 1.1f, length)), stone, Vec3(0, 0.55f, 0));
    Part(e, "WallTile", piece, MeshShape::Box(Vec3(0.6f, 0.12f, length)), Color::FromRGB(70, 70, 80),
         Vec3(0, 1.16f, 0));
    if (index % 2 == 0) {
        Part(e, "Pillar", piece, MeshShape::Box(Vec3(0.5f, 2.1f, 0.5f)), stone,
             Vec3(0, 1.05f, -length * 0.5f));
        Part(e, "Lantern", piece, MeshShape::Box(Vec3(0.4f, 0.35f, 0.4f)), red,
             Vec3(0, 2.25f, -length * 0.5f), Vec3(0), Vec3(1), Color::FromRGB(120, 30, 10));
    }
}

GameObject* BuildBorder(engine::Engine& e, int map, Look look) {
    GameObject* border = e.CreateGameObject("Border" + std::to_string(map));
    const float step = 2 * 3.14159265f / kSegments;
    const float length = 2 * kRadius * std::sin(step * 0.5f) + 0.3f;  // pieces overlap: no gaps
    for (int i = 0; i < kSegments; ++i) {
        const float a = step * static_cast<float>(i);
        GameObject* piece = e.CreateGameObject("Wall", &border->transform);
        piece->SetLayer(kBorderLayer);
        // Local +Z runs along the ring, +X points outward.
        piece->transform.SetLocalPosition(Vec3(std::cos(a) * kRadius, 0, std::sin(a) * kRadius));
        piece->transform.SetLocalEulerAngles(Vec3(0, -a * 180 / 3.14159265f, 0));
        auto* box = piece->AddComponent<engine::BoxCollider>();
        box->SetSize(Vec3(kWallThickness, kWallHeight, length));
        box->SetCenter(Vec3(0, kWallHeight * 0.5f, 0));
        look(e, &piece->transform, length, i);
    }
    border->SetActive(false);
    return border;
}

}  // namespace

std::vector<GameObject*> BuildArenaBorders(engine::Engine& e) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(e);
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kPlayerLayer) world.IgnoreLayerCollision(kBorderLayer, layer);
    return {BuildBorder(e, 1, FarmLook), BuildBorder(e, 2, MineLook), BuildBorder(e, 3, TempleLook)};
}

}  // namespace game::content
