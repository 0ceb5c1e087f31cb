#pragma once
#include <functional>

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/EnemyTemplates.h"
#include "game/enemies/MonsterType.h"

// The building blocks of every enemy and boss model: the humanoid rig with its ragdoll, mesh parts
// under bones, the hips' frame that poses are authored in, and the pose keys of clips. Kinds and
// bosses differ in their looks and clips, never in how a body is put together.
namespace game::content::rig {

using engine::Color;
using engine::GameObject;
using engine::MeshShape;
using engine::Quat;
using engine::Transform;
using engine::Vec3;
using engine::math::Euler;

constexpr float kHipHeight = 0.95f;
constexpr float kChickenHipHeight = 0.45f;

inline const Color kSteel = Color::FromRGB(150, 155, 165);
inline const Color kDarkSteel = Color::FromRGB(80, 84, 92);
inline const Color kWood = Color::FromRGB(120, 78, 40);
inline const Color kStraw = Color::FromRGB(222, 190, 110);
inline const Color kBlack = Color::FromRGB(30, 30, 34);
inline const Color kWhite = Color::FromRGB(240, 240, 236);
inline const Color kGold = Color::FromRGB(230, 180, 50);

// ---- the hips' frame ---------------------------------------------------------------------------
const Quat& HipsRest();
// The hips' local rotation for a whole-body turn given in the body's own frame (X right, Y up,
// Z forward): a pitch of -90 lies on the back with the feet forward, +90 on the belly.
Quat HipsPose(const Vec3& bodyEuler);
// Children of the hips are authored in the body's frame.
Quat UnderHips(const Quat& bodyRotation);
Vec3 UnderHipsPos(const Vec3& bodyOffset);

// ---- humanoid poses ----------------------------------------------------------------------------
// Angles in degrees in the body frame. Limbs hang along -Y: a negative X angle swings a leg or
// an arm forward, a positive knee angle bends the shin back, a negative elbow bends the forearm
// forward, and a Z angle spreads a left limb (negative) or a right one (positive) outward.
struct HumanPose {
    float hipsY = kHipHeight;
    float hipsZ = 0;
    Vec3 body{0, 0, 0};
    Vec3 spine{0, 0, 0};
    Vec3 head{0, 0, 0};
    Vec3 shoulderL{0, 0, -6};
    Vec3 shoulderR{0, 0, 6};
    Vec3 elbowL{-12, 0, 0};
    Vec3 elbowR{-12, 0, 0};
    Vec3 hipL{0, 0, 0};
    Vec3 hipR{0, 0, 0};
    Vec3 kneeL{0, 0, 0};
    Vec3 kneeR{0, 0, 0};
};
// Keys every bone of the humanoid rig at time t.
void Key(engine::AnimationClip& c, float t, const HumanPose& p);
// The same pose with the left and right limbs swapped.
HumanPose Mirror(HumanPose p);

// ---- building blocks ---------------------------------------------------------------------------
GameObject* Node(const char* name, Transform* parent, const Vec3& pos = Vec3(0),
                 const Quat& rot = Quat(1, 0, 0, 0));
engine::Material Mat(const Color& c, const Color& glow = Color::Black());
// A mesh part under a bone; `scale` stretches the mesh alone, never the bones.
engine::MeshRenderer* Mesh(const char* name, Transform* parent, const MeshShape& shape, const Color& color,
                           const Vec3& pos, const Vec3& euler = Vec3(0), const Vec3& scale = Vec3(1),
                           const Color& glow = Color::Black());
// A mesh part under the hips, placed in the body's frame.
engine::MeshRenderer* HipsMesh(const char* name, Transform* hips, const MeshShape& shape, const Color& color,
                               const Vec3& bodyPos, const Vec3& bodyEuler = Vec3(0),
                               const Vec3& scale = Vec3(1));
// Ragdoll parts start kinematic with their colliders off, as an upright enemy has them.
engine::Rigidbody* PartBody(GameObject* bone, float mass);
void Off(engine::Collider* c);
void Limb(GameObject* bone, float mass, float radius, float length, engine::Rigidbody* parent,
          float swingForward, float swingSide, float twist);

struct Rig {
    Transform* model = nullptr;
    Transform* hips = nullptr;
    Transform* spine = nullptr;
    Transform* head = nullptr;
    Transform* shoulderL = nullptr;
    Transform* shoulderR = nullptr;
    Transform* elbowL = nullptr;
    Transform* elbowR = nullptr;
    Transform* hipL = nullptr;
    Transform* hipR = nullptr;
    Transform* kneeL = nullptr;
    Transform* kneeR = nullptr;
    float headRadius = 0.19f;
};

struct KindLook {
    MonsterType type;
    float size;  // the whole model's scale; 1 stands about 2 units tall
    float bulk;  // width of the trunk
    Color skin;
    Color top;
    Color bottom;
    Color shoes;
    float headScale;
    // The part that tells the kind apart at a glance.
    std::function<void(const Rig&, const KindLook&)> decorate;
    // The weapon's hitbox hangs here: the swing's hit event switches it on.
    std::function<GameObject*(const Rig&, const KindLook&)> weapon;
};

// Where a held weapon sits in the right hand, pointing forward and a little down.
Transform* Grip(const Rig& r);
// A hitbox along a weapon (its +Z), off until the swing's hit frame; its damage is the kind's.
GameObject* WeaponHitbox(Transform* grip, const Vec3& pos, const Vec3& size, MonsterType type);
void Hat(const Rig& r, const Color& c, float brim, float crown, float crownHeight);
void Dome(const Rig& r, const char* name, const Color& c, float lift = 0.08f);
void Band(const Rig& r, const char* name, const Color& c, float height);

// The world health bar over an enemy.
void AddHealthBar(GameObject* root, float height);
// The root with its capsule and main body; it stays upright and on the ground plane.
GameObject* EnemyRoot(const char* name, Transform* parent, float height, float radius, float mass);
void AddShadow(GameObject* root, float size);

// A humanoid body: root with capsule and rigidbody, "Model" with the rig, the look's meshes and
// weapon, and the seven-part ragdoll. No animator and no enemy components: the caller adds them.
struct HumanoidBody {
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    Rig rig;
    GameObject* weaponHit = nullptr;
};
// The root is named `name`, or after the look's kind when null.
HumanoidBody BuildHumanoidBody(const KindLook& k, Transform* parent, const char* name = nullptr);

}  // namespace game::content::rig
