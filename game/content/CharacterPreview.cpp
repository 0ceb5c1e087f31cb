/*
 * Builds a display copy of the character: a bone hierarchy at rest, simple meshes hung on the
 * bones, the wearable skill parts and a camera of its own. The bone table drives the build, and a
 * map from bone name to transform then tells where the meshes go. The wearable parts are collected
 * in the skin component, and the result carries plain pointers to the root, the model and that
 * component. It is handed back switched off, so the caller must activate the root to show it.
 */
#include "game/content/CharacterPreview.h"

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/meta/UIShowSkin.h"

namespace game::content {

namespace {

using engine::Color;
using engine::MeshShape;
using engine::Transform;
using engine::Vec3;

// Beyond every run camera's far plane, so a run never sees it even if it were left on.
const Vec3 kPlace{0, 0, -3000};

// The shirt, trousers, skin, straw and boot colours repeat those in CharacterTemplate.cpp, so a
// change of look has to be made in both places.
const Color kShirt = Color::FromRGB(206, 84, 60);
const Color kTrousers = Color::FromRGB(74, 88, 150);
const Color kSkin = Color::FromRGB(240, 198, 155);
const Color kStraw = Color::FromRGB(230, 204, 110);
const Color kBoots = Color::FromRGB(80, 55, 40);
const Color kSteel = Color::FromRGB(150, 155, 165);

// The peasant's bones standing at rest, facing +Z, in the model's frame.
struct Bone {
    const char* name;
    const char* parent;
    // Measured from the model's origin, not from the parent bone; BuildCharacterPreview turns it
    // into a local offset.
    Vec3 position;
};
const Bone kBones[] = {
    {"Root_M", nullptr, {0, 1.0f, 0}},
    {"Spine_M", "Root_M", {0, 1.12f, 0}},
    {"Head_M", "Spine_M", {0, 1.57f, 0}},
    {"Shoulder_L", "Spine_M", {-0.25f, 1.5f, 0}},
    {"Elbow_L", "Shoulder_L", {-0.25f, 1.2f, 0}},
    {"Shoulder_R", "Spine_M", {0.25f, 1.5f, 0}},
    {"Elbow_R", "Shoulder_R", {0.25f, 1.2f, 0}},
    {"Hip_L", "Root_M", {-0.1f, 0.95f, 0}},
    {"Knee_L", "Hip_L", {-0.1f, 0.5f, 0}},
    {"Hip_R", "Root_M", {0.1f, 0.95f, 0}},
    {"Knee_R", "Hip_R", {0.1f, 0.5f, 0}},
};

// Hangs one mesh on a bone. `at` is measured from the bone, and the returned transform is what the
// skin list stores.
Transform* Part(engine::Engine& e, const std::string& name, Transform* bone, const MeshShape& shape,
                const Color& colour, const Vec3& at, const Vec3& euler = Vec3(0),
                const Color& glow = Color::Black()) {
    engine::GameObject* go = e.CreateGameObject(name, bone);
    go->transform.SetLocalPosition(at);
    go->transform.SetLocalEulerAngles(euler);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->mesh = shape;
    r->material.color = colour;
    r->material.emissive = glow;
    return &go->transform;
}

}  // namespace

CharacterPreview BuildCharacterPreview(engine::Engine& e) {
    engine::Engine::ConstructionScope scope(e);
    CharacterPreview p;
    p.root = e.CreateGameObject("CharacterPreview");
    p.root->transform.SetPosition(kPlace);
    engine::GameObject* model = e.CreateGameObject("Peasant_model", &p.root->transform);
    p.model = &model->transform;

    std::map<std::string, Transform*> bones;
    std::map<std::string, Vec3> rest;
    for (const Bone& b : kBones) {
        // A parent must stand earlier in kBones than its children: the lookup would otherwise
        // insert a null transform and the bone would miss its place under the model.
        Transform* parent = b.parent ? bones[b.parent] : p.model;
        engine::GameObject* go = e.CreateGameObject(b.name, parent);
        // The bones have no rotation at rest, so subtracting the parent's position is enough.
        // Head_M at 1.57 under Spine_M at 1.12 gets a local height of 0.45.
        go->transform.SetLocalPosition(b.position - (b.parent ? rest[b.parent] : Vec3(0)));
        bones[b.name] = &go->transform;
        rest[b.name] = b.position;
    }
    Part(e, "Trousers", bones["Root_M"], MeshShape::Box({0.36f, 0.24f, 0.23f}), kTrousers, {0, 0, 0});
    Part(e, "Peasant", bones["Spine_M"], MeshShape::Box({0.4f, 0.46f, 0.25f}), kShirt, {0, 0.22f, 0});
    Part(e, "Face", bones["Head_M"], MeshShape::Sphere(0.15f, 8), kSkin, {0, 0.15f, 0});
    Part(e, "StrawHat", bones["Head_M"], MeshShape::Cone(0.32f, 0.18f, 8), kStraw, {0, 0.33f, 0});
    for (const std::string s : {"_L", "_R"}) {
        Part(e, "Sleeve" + s, bones["Shoulder" + s], MeshShape::Capsule(0.07f, 0.32f, 6), kShirt,
             {0, -0.15f, 0});
        Part(e, "Forearm" + s, bones["Elbow" + s], MeshShape::Capsule(0.06f, 0.3f, 6), kSkin, {0, -0.15f, 0});
        // Limb meshes hang down from their joint: hip to knee is 0.95 - 0.5 = 0.45, so the thigh's
        // middle goes half of that below the hip.
        Part(e, "Thigh" + s, bones["Hip" + s], MeshShape::Capsule(0.09f, 0.46f, 6), kTrousers,
             {0, -0.225f, 0});
        Part(e, "Shin" + s, bones["Knee" + s], MeshShape::Capsule(0.08f, 0.42f, 6), kTrousers,
             {0, -0.22f, 0});
        Part(e, "Boot" + s, bones["Knee" + s], MeshShape::Box({0.13f, 0.09f, 0.22f}), kBoots,
             {0, -0.42f, 0.04f});
    }

    // What it wears for the skills, each named after the text inside the skill names it serves.
    Transform* spine = bones["Spine_M"];
    auto* skin = model->AddComponent<UIShowSkin>();
    // The parts are children of bones, so they follow the model as it turns. Their object names
    // matter as much as their shapes, and renaming one would break its link to a skill.
    skin->Skins = {
        Part(e, "Blade", spine, MeshShape::Box({0.05f, 0.5f, 0.03f}), kSteel, {0.22f, 0.15f, -0.16f},
             {0, 0, -20}),
        Part(e, "Shuriken", spine, MeshShape::Cylinder(0.14f, 0.03f, 4), Color::FromRGB(60, 64, 74),
             {0, 0.3f, -0.16f}, {90, 45, 0}),
        Part(e, "Nova", spine, MeshShape::Sphere(0.07f, 6), Color::FromRGB(90, 200, 255), {0, 0.36f, 0.15f},
             Vec3(0), Color::FromRGB(60, 150, 190)),
        Part(e, "Rock", bones["Shoulder_L"], MeshShape::Sphere(0.1f, 4), Color::FromRGB(130, 120, 110),
             {0, 0.09f, 0}),
        Part(e, "Shield", bones["Shoulder_R"], MeshShape::Cylinder(0.14f, 0.03f, 10),
             Color::FromRGB(230, 180, 50), {0.07f, -0.05f, 0}, {0, 0, 90}),
        Part(e, "Snow", bones["Head_M"], MeshShape::Sphere(0.06f, 4), Color::FromRGB(200, 235, 255),
             {0.14f, 0.32f, 0}),
        Part(e, "Whirling", spine, MeshShape::Torus(0.11f, 0.03f, 12, 4), Color::FromRGB(220, 60, 200),
             {0, 0.3f, -0.18f}, {90, 0, 0}),
        Part(e, "FootFire", bones["Knee_L"], MeshShape::Cone(0.06f, 0.14f, 6), Color::FromRGB(255, 120, 30),
             {0, -0.35f, 0.1f}, Vec3(0), Color::FromRGB(150, 60, 10)),
        Part(e, "Cyclone", spine, MeshShape::Cone(0.08f, 0.18f, 8), Color::FromRGB(200, 230, 240),
             {-0.16f, 0.15f, -0.17f}, {180, 0, 0}),
        Part(e, "BlackHole", spine, MeshShape::Sphere(0.07f, 6), Color::FromRGB(20, 5, 35),
             {0.16f, 0.15f, -0.17f}, Vec3(0), Color::FromRGB(60, 20, 90)),
    };

    // A little ground under the feet, so the model stands on something as it turns.
    Part(e, "Stand", p.model, MeshShape::Cylinder(0.6f, 0.08f, 24), Color::FromRGB(60, 80, 120),
         {0, -0.04f, 0});

    // The model faces +Z, so the camera stands 7.1 in front of it and is turned 180 degrees to
    // look back. Being a child of the root, it moves and switches on and off with the preview. Its
    // far plane of 50 keeps the run area, some 3000 away, out of the picture.
    engine::GameObject* cam = e.CreateGameObject("PreviewCamera", &p.root->transform);
    cam->transform.SetLocalPosition({0, 1.5f, 7.1f});
    cam->transform.SetLocalEulerAngles({9.4f, 180, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 40;
    camera->clearColor = Color::FromRGB(28, 44, 70);
    camera->farClip = 50;
    p.skin = skin;
    // Done last, once the hierarchy is complete, so the whole preview goes dark with this one
    // switch.
    p.root->SetActive(false);
    return p;
}

}  // namespace game::content
