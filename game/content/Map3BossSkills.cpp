#include "game/content/Map3BossSkills.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/content/RigKit.h"
#include "game/content/WarningMarkers.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/NinjaMaster.h"
#include "game/skills/ShurikenRotate.h"

namespace game::content {

namespace {

using namespace rig;

// Two rings take at most twenty at once (each flies 13 s, a ring comes every 6.5 s).
constexpr int kRingPoolSize = 30;
constexpr float kThrownScale = NinjaMaster::kShurikenScale;

const Color kBladeDark = Color::FromRGB(40, 40, 52);
const Color kBladeEdge = Color::FromRGB(205, 210, 225);
const Color kHubRed = Color::FromRGB(200, 30, 50);

// A four-pointed star lying flat, `r` across its points, at `at`.
void Star(Transform* parent, const Vec3& at, float r) {
    GameObject* model = Node("Model", parent, at);
    model->AddComponent<ShurikenRotate>();
    Mesh("Hub", &model->transform, MeshShape::Cylinder(r * 0.3f, r * 0.12f, 8), kHubRed, Vec3(0), Vec3(0),
         Vec3(1), Color::FromRGB(90, 0, 10));
    for (int i = 0; i < 4; ++i) {
        GameObject* arm =
            Node("Point", &model->transform, Vec3(0), Euler(0, 90.0f * static_cast<float>(i), 0));
        Mesh("Blade", &arm->transform, MeshShape::Cone(r * 0.28f, r * 0.75f, 4), kBladeDark,
             Vec3(0, 0, r * 0.55f), Vec3(90, 0, 0), Vec3(1, 1, 0.35f), Color::FromRGB(20, 20, 30));
        Mesh("Edge", &arm->transform, MeshShape::Box(Vec3(r * 0.05f, r * 0.05f, r * 0.7f)), kBladeEdge,
             Vec3(0, r * 0.05f, r * 0.5f));
    }
}

GameObject* Shuriken(Transform* parent, const char* name, const Vec3& offset) {
    GameObject* root = Node(name, parent);
    // Carried by a body of its own, the trigger stays awake and finds a character standing still.
    root->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    auto* hit = root->AddComponent<engine::SphereCollider>();
    hit->SetTrigger(true);
    hit->SetRadius(0.4f / kThrownScale);
    hit->SetCenter(offset);
    auto* skill = root->AddComponent<EnemySkillDamage>();
    skill->Damage = NinjaMaster::kShurikenDamage;
    // A puff where it strikes: a hit from behind is seen as well as felt.
    skill->IsHasFxImpact = true;
    Star(&root->transform, offset, 0.75f / kThrownScale);
    root->SetActive(false);
    return root;
}

}  // namespace

const engine::Template& ShurikenEnemyTemplate() {
    static const engine::Template t{"ShurikenEnemy", [](Transform* parent) {
                                        return Shuriken(
                                            parent, "ShurikenEnemy",
                                            Vec3(kRingShurikenOut, -kRingShurikenDrop, 0) / kThrownScale);
                                    }};
    return t;
}

const engine::Template& NinjaMasterShurikenTemplate() {
    // The fan is thrown from the hips: a little lower reaches the chest.
    static const engine::Template t{"NinjaShuriken", [](Transform* parent) {
                                        return Shuriken(parent, "NinjaShuriken",
                                                        Vec3(0, -0.7f, 0) / kThrownScale);
                                    }};
    return t;
}

const engine::Template& ShurikenLineTemplate() {
    static const engine::Template t{"ShurikenLine", [](Transform* parent) {
                                        GameObject* root = Node("ShurikenLine", parent);
                                        AddLineWarning(&root->transform, 18, 1.1f, NinjaMaster::kRingHang,
                                                       Vec3(0, 0, kRingShurikenOut),
                                                       Color(0.75f, 0.1f, 0.9f, 0.45f));
                                        return root;
                                    }};
    return t;
}

SkillPools::Pool ShurikenEnemyPoolRecord() {
    return {NinjaMaster::kRingPoolKey, &ShurikenEnemyTemplate(), kRingPoolSize};
}

}  // namespace game::content
