/*
 * Builds the object trees of three bosses and hands them out as templates. Each build function
 * works in the same order: body from a look, animator from clips, shadow and health bar, then hit
 * areas, the boss component and its ground warnings. The Monk and the Samurai Master also get a
 * bridge component on the model, which ties the events in their clips to hit areas that start
 * switched off; the Ninja Master instead points at the shuriken templates. Clips and stat records
 * are shared by all copies of a boss. Event times in the clips and durations of the warnings are
 * separate numbers that have to agree, so change them together.
 */
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/BossTemplates.h"
#include "game/content/BossKit.h"
#include "game/content/EnemyTemplates.h"
#include "game/content/Map3BossSkills.h"
#include "game/content/RigKit.h"
#include "game/content/WarningMarkers.h"
#include "game/enemies/AnimGettingUp.h"
#include "game/enemies/AnimSkillMonk.h"
#include "game/enemies/AnimSkillSameraiMaster.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/Monk.h"
#include "game/enemies/Monster.h"
#include "game/enemies/NinjaMaster.h"
#include "game/enemies/SamuraiMaster.h"
#include "game/enemies/SkillDapGay.h"
#include "game/enemies/SkillDuongChemDoc.h"
#include "game/enemies/SkillQuanhNguoi.h"

// Map 3's bosses: the Monk (wave 4), the Samurai Master (wave 9) and the Ninja Master, the final
// boss (wave 14). Each is a humanoid of the rig kit at about twice a crowd enemy's size, with its
// own look, weapon, clips and ground warnings. Hit areas and warnings of the attacks hang under
// the boss's root in world units, so the warning a player sees is the area that hurts.
namespace game::content {

namespace {

using namespace rig;
using engine::AnimationClip;

// ---- data assets --------------------------------------------------------------------------------

const EnemyScriptable& MonkAsset() {
    // Created on first use and kept until the program ends, so all Monks share one record.
    // BuildMonk takes the damage of both attacks and the speed behind the leap's warning from it:
    // a change of base speed moves and resizes those marks too.
    static const EnemyScriptable s = bosskit::BossAsset(2200, 20, 4.3f, 13, 5, false);
    return s;
}
const EnemyScriptable& SamuraiMasterAsset() {
    // Shared in the same way; the damage of the sword cut is read from this record.
    static const EnemyScriptable s = bosskit::BossAsset(5000, 25, 4.0f, 12, 4, false);
    return s;
}
const EnemyScriptable& NinjaMasterAsset() {
    static const EnemyScriptable s = bosskit::BossAsset(13000, 10, 3.6f, 14, 13, true);
    return s;
}

// ---- clips ----------------------------------------------------------------------------------------
HumanPose Stance() {
    // The common starting point of the attack poses: they copy it and change some joints, so an
    // edit here shows in all of the boss clips. Each clip also ends on it, which leaves the body
    // in a neutral pose for the blend back to Run.
    HumanPose p;
    p.hipsY = kHipHeight - 0.05f;
    p.body = {5, 0, 0};
    p.hipL = {-15, 0, -4};
    p.hipR = {12, 0, 4};
    p.kneeL = {12, 0, 0};
    p.kneeR = {18, 0, 0};
    p.shoulderL = {-15, 0, -10};
    p.shoulderR = {-25, 0, 10};
    p.elbowL = p.elbowR = {-35, 0, 0};
    return p;
}

// Only the height of the hips is a parameter; the bend of the legs is fixed at 60 degrees in the
// hips and 85 in the knees. A much higher or lower value therefore lifts the feet off the ground
// or sinks them into it, unless the leg angles are changed as well.
HumanPose Crouch(float hipsY) {
    HumanPose p = Stance();
    p.hipsY = hipsY;
    p.body = {20, 0, 0};
    p.hipL = p.hipR = {-60, 0, 0};
    p.kneeL = p.kneeR = {85, 0, 0};
    return p;
}

// The leap's clip: the landing and the end of its shock wave.
constexpr float kLeapLandAt = 0.45f;
// Used twice: as the time of the clip's end event and in BuildMonk's sum for how far the shock
// wave travels. With the landing at 0.45, the wave lasts 0.3 s.
constexpr float kLeapEndAt = 0.75f;
constexpr float kLeapClipSeconds = 1.0f;

// Kept as a pair in one static object because the animator is given the addresses of the clips,
// not copies made for each boss.
struct MonkClips {
    AnimationClip strike, leap;
};

// The lambda runs once, on the first call, and later calls return the same finished clips. Each
// clip takes its name from a trigger constant of Monk, and AddBossAnimator uses that name for the
// state and its parameter as well.
const MonkClips& MonkClipSet() {
    static const MonkClips clips = [] {
        MonkClips c;
        // Both hands lift the staff high, hold it there a moment, and bring it down in front.
        c.strike = AnimationClip(Monk::kStrikeTrigger, 1.05f, false);
        // Poses are plain values: lift and slam start as copies of stance, so joints they don't
        // mention keep the stance's angles.
        HumanPose stance = Stance();
        HumanPose lift = stance;
        lift.spine = {-12, 0, 0};
        lift.shoulderR = {-170, 0, 12};
        lift.shoulderL = {-165, 0, -12};
        lift.elbowL = lift.elbowR = {-25, 0, 0};
        HumanPose slam = stance;
        slam.hipsY = kHipHeight - 0.18f;
        slam.body = {12, 0, 0};
        slam.spine = {28, 0, 0};
        slam.shoulderR = slam.shoulderL = {-55, 0, 0};
        slam.elbowL = slam.elbowR = {-5, 0, 0};
        slam.kneeL = slam.kneeR = {35, 0, 0};
        Key(c.strike, 0, stance);
        Key(c.strike, 0.45f, lift);
        // The same pose keyed twice makes a hold: nothing moves between 0.45 and 0.62, which gives
        // the player time to read the blow. The slam is then reached in 0.12 s and held in the
        // same way until 0.92.
        Key(c.strike, 0.62f, lift);
        Key(c.strike, 0.74f, slam);
        Key(c.strike, 0.92f, slam);
        Key(c.strike, 1.05f, stance);
        // The blow starts at 0.72, just before the staff is fully down at 0.74, and ends with the
        // held slam at 0.92, a window of 0.2 s. The strip warning in BuildMonk uses the same 0.72.
        c.strike.AddEvent(0.72f, AnimSkillMonk::kStartSkill1).AddEvent(0.92f, AnimSkillMonk::kEndSkill1);

        // A short spring with the staff overhead, down on it, and a crouch while the wave runs out.
        c.leap = AnimationClip(Monk::kLeapTrigger, kLeapClipSeconds, false);
        // The leap opens in a crouch and not in the stance, so the short blend into the clip
        // serves as the knee bend before the jump.
        HumanPose crouch = Crouch(0.6f);
        crouch.shoulderL = {35, 0, -15};
        crouch.shoulderR = {35, 0, 15};
        HumanPose air = stance;
        air.hipsY = 1.9f;
        air.hipL = {-70, 0, -8};
        air.hipR = {-50, 0, 8};
        air.kneeL = {100, 0, 0};
        air.kneeR = {80, 0, 0};
        air.shoulderL = {-165, 0, -15};
        air.shoulderR = {-170, 0, 15};
        air.spine = {-10, 0, 0};
        HumanPose fall = air;
        fall.hipsY = 1.3f;
        fall.shoulderL = fall.shoulderR = {-120, 0, 0};
        HumanPose land = Crouch(0.5f);
        land.spine = {25, 0, 0};
        land.shoulderL = land.shoulderR = {-50, 0, 0};
        land.elbowL = land.elbowR = {-5, 0, 0};
        Key(c.leap, 0, crouch);
        Key(c.leap, 0.25f, air);
        Key(c.leap, 0.4f, fall);
        // Hips drop from 1.3 to 0.5 in the 0.05 s after the fall pose, which makes the landing
        // abrupt. The landing pose is then held until kLeapEndAt, as long as the wave lasts.
        Key(c.leap, kLeapLandAt, land);
        Key(c.leap, kLeapEndAt, land);
        Key(c.leap, kLeapClipSeconds, stance);
        // These events use the constants and not typed numbers because BuildMonk computes the
        // leap's warnings from the same two times.
        c.leap.AddEvent(kLeapLandAt, AnimSkillMonk::kStartSkill2)
            .AddEvent(kLeapEndAt, AnimSkillMonk::kEndSkill2);
        return c;
    }();
    return clips;
}

struct SamuraiClips {
    AnimationClip strike, slash;
};

// Built once and shared like the Monk's clips. Both clips are named by triggers of SamuraiMaster,
// and their events by AnimSkillSameraiMaster.
const SamuraiClips& SamuraiClipSet() {
    static const SamuraiClips clips = [] {
        SamuraiClips c;
        // The held wind-up is the sequence's own second: the clip is the cut itself.
        c.strike = AnimationClip(SamuraiMaster::kStrikeTrigger, 0.8f, false);
        HumanPose stance = Stance();
        HumanPose raise = stance;
        raise.shoulderR = {-155, 0, 8};
        raise.shoulderL = {-145, 0, -8};
        raise.elbowL = raise.elbowR = {-30, 0, 0};
        raise.spine = {-8, 0, 0};
        HumanPose cut = stance;
        cut.hipsY = kHipHeight - 0.12f;
        cut.hipL = {-35, 0, -4};
        cut.kneeL = {35, 0, 0};
        cut.spine = {22, 0, 0};
        cut.shoulderR = {-45, 0, 0};
        cut.shoulderL = {-40, 0, 0};
        cut.elbowL = cut.elbowR = {-5, 0, 0};
        Key(c.strike, 0, stance);
        Key(c.strike, 0.2f, raise);
        Key(c.strike, 0.32f, cut);
        Key(c.strike, 0.6f, cut);
        Key(c.strike, 0.8f, stance);
        // The blade goes from raised at 0.2 to down at 0.32, so a start at 0.28 falls two thirds
        // of the way through the cut. BuildSamuraiMaster adds this 0.28 to the wind-up for the
        // length of the warning; move both together.
        c.strike.AddEvent(0.28f, AnimSkillSameraiMaster::kStartSkill1)
            .AddEvent(0.55f, AnimSkillSameraiMaster::kEndSkill1);

        // A long coil with the blade drawn back across the body, then one wide swing.
        c.slash = AnimationClip(SamuraiMaster::kSlashTrigger, 1.6f, false);
        // The spine turns to -40 here and to +40 in the swing, so the body sweeps 80 degrees
        // between 0.82 and 0.95. That fast turn is what sells the wide slash.
        HumanPose coil = stance;
        coil.hipsY = kHipHeight - 0.1f;
        coil.spine = {-5, -40, 0};
        coil.shoulderR = {-110, 0, 60};
        coil.shoulderL = {-80, 0, 10};
        coil.elbowR = {-70, 0, 0};
        coil.kneeL = coil.kneeR = {30, 0, 0};
        HumanPose swing = stance;
        swing.hipsY = kHipHeight - 0.14f;
        swing.spine = {15, 40, 0};
        swing.shoulderR = {-85, 0, -40};
        swing.shoulderL = {-30, 0, -25};
        swing.elbowR = {-5, 0, 0};
        swing.hipL = {-40, 0, -6};
        swing.kneeL = {40, 0, 0};
        Key(c.slash, 0, stance);
        Key(c.slash, 0.7f, coil);
        Key(c.slash, 0.82f, coil);
        Key(c.slash, 0.95f, swing);
        Key(c.slash, 1.25f, swing);
        Key(c.slash, 1.6f, stance);
        // A start event only: the clip launches the waves at 0.9, during the swing, and has no
        // event to end them. The three line warnings in BuildSamuraiMaster last the same 0.9 s.
        c.slash.AddEvent(0.9f, AnimSkillSameraiMaster::kStartSkill2);
        return c;
    }();
    return clips;
}

const AnimationClip& NinjaThrowClip() {
    // A crouch with the hands crossed, then throws from either hand in turn.
    static const AnimationClip clip = [] {
        // Unlike the other attack clips, this one carries no events, so the hand poses launch
        // nothing by themselves. When its keys are changed, compare them with the throw timing
        // constants of NinjaMaster.
        AnimationClip c(NinjaMaster::kThrowTrigger, 2.1f, false);
        HumanPose stance = Stance();
        HumanPose ready = Crouch(0.7f);
        ready.shoulderR = {-70, 0, -35};
        ready.shoulderL = {-70, 0, 35};
        ready.elbowL = ready.elbowR = {-100, 0, 0};
        // Both throws are copied from the ready pose, so the hand that isn't throwing stays
        // crossed in front. The spine turns 25 degrees one way for the right hand and the other
        // way for the left.
        HumanPose throwR = ready;
        throwR.spine = {10, 25, 0};
        throwR.shoulderR = {-95, 0, 25};
        throwR.elbowR = {-5, 0, 0};
        HumanPose throwL = ready;
        throwL.spine = {10, -25, 0};
        throwL.shoulderL = {-95, 0, -25};
        throwL.elbowL = {-5, 0, 0};
        Key(c, 0, stance);
        Key(c, 0.6f, ready);
        Key(c, 1.0f, ready);
        // Four throws 0.2 s apart, right and left in turn, from 1.15 to 1.75.
        Key(c, 1.15f, throwR);
        Key(c, 1.35f, throwL);
        Key(c, 1.55f, throwR);
        Key(c, 1.75f, throwL);
        Key(c, 2.1f, stance);
        return c;
    }();
    return clip;
}

// The run, idle and stand-up states every enemy has, plus the boss's attacks, each started by
// the trigger of its own name from the upright states and left at its end.
void AddBossAnimator(GameObject* model, const std::vector<const AnimationClip*>& attacks) {
    // The pointers in `attacks` must outlive the animator's use of them; the callers pass clips
    // held in statics. Clips for running, idling and standing up come from the shared humanoid
    // set, so the bosses move like the crowd between attacks.
    const EnemyClips& base = HumanoidClips();
    auto* anim = model->AddComponent<engine::Animator>();
    anim->AddState("Run", &base.run);
    anim->AddState("Idle", &base.idle);
    anim->AddState(EnemyAnimator::faceUpAnimName, &base.faceUp);
    anim->AddState(EnemyAnimator::faceDownAnimName, &base.faceDown);
    using engine::AnimatorCondition;
    using engine::AnimatorTransition;
    for (const AnimationClip* clip : attacks) {
        // All attack states and triggers are registered before the first transition is made,
        // because an attack's transitions also name the other attacks as their source.
        anim->AddState(clip->name, clip);
        anim->AddParameter(clip->name, engine::AnimatorParameterType::Trigger);
    }
    for (const AnimationClip* clip : attacks) {
        // With the Monk's two clips, strike can be entered from Run, Idle and leap, and leap from
        // Run, Idle and strike. The stand-up states are left out, so a boss getting up from the
        // ground doesn't go straight into an attack.
        std::vector<std::string> from = {"Run", "Idle"};
        // A later attack may cut an earlier one's recovery short, never the other way round.
        for (const AnimationClip* other : attacks)
            if (other != clip) from.push_back(other->name);
        for (const std::string& f : from) {
            AnimatorTransition t;
            t.from = f;
            t.to = clip->name;
            t.conditions = {AnimatorCondition{clip->name}};
            t.duration = 0.08f;
            anim->AddTransition(t);
        }
        // The way back needs no trigger: exit time 1 means one full pass of the clip, followed by
        // a blend of 0.15 s. Without it the boss would stay in the attack's state.
        AnimatorTransition back;
        back.from = clip->name;
        back.to = "Run";
        back.hasExitTime = true;
        back.exitTime = 1;
        back.duration = 0.15f;
        anim->AddTransition(back);
    }
    // Standing up and idling also run on into Run after one pass. No transition made here leads
    // into these three states; they have to be entered by name.
    for (const char* from : {EnemyAnimator::faceUpAnimName, EnemyAnimator::faceDownAnimName, "Idle"}) {
        AnimatorTransition t;
        t.from = from;
        t.to = "Run";
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.15f;
        anim->AddTransition(t);
    }
    // Placed on the model, next to the Animator whose stand-up states it belongs to.
    model->AddComponent<AnimGettingUp>();
}


// Gives a bare node only. The caller adds the trigger collider and the damage component, then
// switches the node off.
GameObject* Hitbox(Transform* parent, const char* name, const Vec3& at) {
    GameObject* go = Node(name, parent, at);
    return go;
}

// Sets up an effect without starting it: playOnEnable is false, so the effect doesn't go off when
// the boss is spawned or switched on. The caller keeps the returned pointer in order to play it
// later.
engine::ParticleEffect* Burst(Transform* parent, const char* name, engine::ParticleEffect::Kind kind,
                              const Color& c, int count, float size, float speed, float lifetime,
                              const Vec3& at) {
    GameObject* go = Node(name, parent, at);
    auto* fx = go->AddComponent<engine::ParticleEffect>();
    fx->kind = kind;
    fx->color = c;
    fx->count = count;
    fx->size = size;
    fx->speed = speed;
    fx->lifetime = lifetime;
    fx->playOnEnable = false;
    return fx;
}

void Finish(const HumanoidBody& body, const KindLook& look) {
    AddShadow(body.root, 1.1f * look.size * look.bulk);
    AddHealthBar(body.root, 2.4f * look.size);
}

// ---- the Monk ---------------------------------------------------------------------------------------
const Color kSaffron = Color::FromRGB(240, 140, 25);
const Color kRust = Color::FromRGB(175, 70, 20);
const Color kBeads = Color::FromRGB(70, 40, 25);

// The values are matched to KindLook's fields by position, so their order matters. The first
// lambda dresses the body, the second puts the weapon in the hand; both get the finished rig, and
// sizes given in headRadius follow the head.
KindLook MonkLook() {
    return {MonsterType::Boss,
            2.1f,
            1.3f,
            Color::FromRGB(200, 145, 100),
            kSaffron,
            kRust,
            kBeads,
            1.05f,
            [](const Rig& r, const KindLook&) {
                // Bald, with thick white brows, a long beard and a string of big prayer beads.
                for (float side : {-1.0f, 1.0f})
                    Mesh("Brow", r.head, MeshShape::Box(Vec3(0.12f, 0.035f, 0.04f)), kWhite,
                         Vec3(side * r.headRadius * 0.4f, r.headRadius * 1.35f, r.headRadius * 0.92f),
                         Vec3(0, 0, side * -12));
                // The half turn about X points the cone's tip down.
                Mesh("Beard", r.head, MeshShape::Cone(0.13f, 0.34f, 8), kWhite,
                     Vec3(0, r.headRadius * 0.05f, r.headRadius * 0.75f), Vec3(180, 0, 0));
                for (int i = 0; i < 12; ++i) {
                    // Twelve beads at 30 degree steps close the circle. The string hangs lower in
                    // front: at 0 degrees a bead sits at height 0.28 and 0.2 forward, at 180
                    // degrees at height 0.52 behind the neck.
                    const float a = glm::radians(30.0f * static_cast<float>(i));
                    Mesh("Bead", r.spine, MeshShape::Sphere(0.055f, 6), kBeads,
                         Vec3(std::sin(a) * 0.27f, 0.52f - 0.12f * (1 + std::cos(a)), std::cos(a) * 0.2f));
                }
                Mesh("Sash", r.spine, MeshShape::Box(Vec3(0.14f, 0.72f, 0.36f)), Color::FromRGB(170, 30, 30),
                     Vec3(0.02f, 0.3f, 0), Vec3(0, 0, 40));
            },
            [](const Rig& r, const KindLook&) -> GameObject* {
                // A long staff with gold caps, held out in front.
                Transform* grip = Grip(r);
                // The cylinder is turned to lie along the grip's Z. It is 2.1 long with its middle
                // at 0.25, so it runs from -0.8 to 1.3, exactly where the two caps sit; change
                // these numbers together.
                Mesh("Staff", grip, MeshShape::Cylinder(0.045f, 2.1f, 8), kWood, Vec3(0, 0, 0.25f),
                     Vec3(90, 0, 0));
                for (float z : {-0.8f, 1.3f})
                    Mesh("StaffCap", grip, MeshShape::Cylinder(0.065f, 0.14f, 8), kGold, Vec3(0, 0, z),
                         Vec3(90, 0, 0), Vec3(1), Color::FromRGB(90, 60, 0));
                return nullptr;
            }};
}

// The order matters here: the Monk component and the bridge hold pointers to the hit areas, the
// warnings and the dust, so those have to exist before they are assigned. An attack runs from a
// trigger to its clip, from the clip's event to the bridge, and from there to a hit area.
GameObject* BuildMonk(Transform* parent) {
    const KindLook look = MonkLook();
    HumanoidBody body = BuildHumanoidBody(look, parent, "Monk");
    Transform* root = &body.root->transform;
    const MonkClips& clips = MonkClipSet();
    AddBossAnimator(body.model, {&clips.strike, &clips.leap});
    Finish(body, look);
    const EnemyScriptable& asset = MonkAsset();

    // The staff's blow: the strip in front where it comes down.
    constexpr float kStrikeLength = 5, kStrikeWidth = 2.6f;
    // A box is placed by its middle, hence half the length: 0.3 + 2.5 = 2.8 ahead, reaching from
    // 0.3 to 5.3. The line warning below gets the same start, length and width, so what is marked
    // is what hurts.
    GameObject* blow = Hitbox(root, "SkillDapGay", Vec3(0, 1, 0.3f + kStrikeLength * 0.5f));
    auto* blowBox = blow->AddComponent<engine::BoxCollider>();
    blowBox->SetTrigger(true);
    blowBox->SetSize(Vec3(kStrikeWidth, 2, kStrikeLength));
    auto* dapGay = blow->AddComponent<SkillDapGay>();
    dapGay->Damage = asset.damage;
    dapGay->IsHasFxImpact = true;
    // Off from the start, so the trigger isn't live before the strike's start event.
    blow->SetActive(false);

    // The landing's shock wave around him, with its dust ring.
    constexpr float kWaveRadius = 3.5f;
    GameObject* wave = Hitbox(root, "SkillQuanhNguoi", Vec3(0, 0.8f, 0));
    auto* waveSphere = wave->AddComponent<engine::SphereCollider>();
    waveSphere->SetTrigger(true);
    waveSphere->SetRadius(kWaveRadius);
    // As a child of the wave, the ring is shown and hidden together with the hit area. Its offset
    // of -0.7 puts it 0.1 above the ground, since the wave's middle is at 0.8.
    Mesh("ShockRing", &wave->transform, MeshShape::Torus(kWaveRadius - 0.2f, 0.14f, 32, 6),
         Color(1, 0.6f, 0.2f, 0.8f), Vec3(0, -0.7f, 0), Vec3(0), Vec3(1), Color::FromRGB(160, 70, 10));
    auto* quanhNguoi = wave->AddComponent<SkillQuanhNguoi>();
    quanhNguoi->Damage = asset.damage;
    wave->SetActive(false);
    // Hung under the root and not under the wave, so that switching the wave off at the end event
    // doesn't cut the dust short.
    engine::ParticleEffect* dust = Burst(root, "LandingDust", engine::ParticleEffect::Kind::Ring,
                                         Color::FromRGB(190, 160, 120), 46, 0.6f, 9, 0.6f, Vec3(0, 0.2f, 0));

    auto* monk = bosskit::AddBossComponents<Monk>(body.root, asset, /*touchHurts=*/false);
    monk->SkillDapGay = dapGay;
    monk->SkillQuankNguoi = quanhNguoi;
    // The 0.72 repeats the time of the strike's start event: the mark runs out as the blow begins.
    monk->fxLineTuHinhNon = AddLineWarning(root, kStrikeLength, kStrikeWidth, 0.72f, Vec3(0, 0, 0.3f));
    // The leap's path: he slides on at his base speed through the wind-up and at three times it
    // for the first second of the clip; the shock wave runs along with him from the landing to the
    // clip's end event, and the disc covers that stretch.
    const float v = asset.movementSpeedBase;
    // The factor 3 applies to the clip time only, the wind-up counts at base speed. For a speed of
    // 4, he lands 4 * 3 * 0.45 = 5.4 beyond the wind-up's stretch, and the wave ends 9 beyond it.
    const float landAt = v * (Monk::kLeapWindUp + 3 * kLeapLandAt);
    const float endAt = v * (Monk::kLeapWindUp + 3 * kLeapEndAt);
    // Both marks run from the start of the wind-up to the landing, when the wave takes over.
    const float warnFor = Monk::kLeapWindUp + kLeapLandAt;
    // The line and the disc share a parent of their own, which the Monk keeps in leapMarks, so
    // that the two can be moved as one.
    GameObject* marks = Node("LeapMarks", root);
    monk->leapMarks = &marks->transform;
    monk->fxLine = AddLineWarning(&marks->transform, endAt, 2.4f, warnFor);
    // The disc has to cover a wave of radius 3.5 that moves from landAt to endAt, so it sits
    // halfway and is wider by half that distance. For a speed of 4 the stretch is 3.6 and the
    // radius 5.3: along the path it reaches from 3.5 before the landing to 3.5 past the end.
    monk->fxLanding = AddDiscWarning(&marks->transform, kWaveRadius + (endAt - landAt) * 0.5f, warnFor,
                                     Vec3(0, 0, (landAt + endAt) * 0.5f));

    // The bridge goes on the model beside the Animator, not on the root, since the clip events it
    // is named for are played there.
    auto* bridge = body.model->AddComponent<AnimSkillMonk>();
    bridge->skillOb1 = blow;
    bridge->skillOb2 = wave;
    bridge->enemyBase = monk;
    bridge->fx = dust;
    return body.root;
}

// ---- the Samurai Master -------------------------------------------------------------------------------
const Color kLacquer = Color::FromRGB(130, 20, 30);
const Color kSlashBlue = Color(0.75f, 0.9f, 1.0f, 0.85f);

// Same positional layout as MonkLook, with a helmet and armour in place of beard and beads.
KindLook SamuraiLook() {
    return {MonsterType::Boss,
            2.3f,
            1.35f,
            Color::FromRGB(225, 180, 140),
            kLacquer,
            Color::FromRGB(30, 28, 36),
            kBlack,
            1.0f,
            [](const Rig& r, const KindLook&) {
                // A lacquered helmet with a gold crest, wide shoulder guards and a white sash.
                Dome(r, "Kabuto", kDarkSteel, 0.06f);
                Mesh("HelmetBrim", r.head, MeshShape::Cylinder(r.headRadius * 1.45f, 0.03f, 12), kDarkSteel,
                     Vec3(0, r.headRadius * 1.1f, 0));
                // Each half leans 28 degrees outwards, so the two form a V above the brow.
                for (float side : {-1.0f, 1.0f})
                    Mesh("Crest", r.head, MeshShape::Box(Vec3(0.035f, 0.42f, 0.03f)), kGold,
                         Vec3(side * 0.09f, r.headRadius * 2.1f, r.headRadius * 0.85f),
                         Vec3(0, 0, side * -28), Vec3(1), Color::FromRGB(110, 80, 0));
                // The two guards mirror each other: offset and tilt change sign, so that both
                // slope down away from the neck.
                Mesh("ShoulderGuard_L", r.shoulderL, MeshShape::Box(Vec3(0.3f, 0.1f, 0.34f)), kLacquer,
                     Vec3(-0.06f, 0.0f, 0), Vec3(0, 0, 20));
                Mesh("ShoulderGuard_R", r.shoulderR, MeshShape::Box(Vec3(0.3f, 0.1f, 0.34f)), kLacquer,
                     Vec3(0.06f, 0.0f, 0), Vec3(0, 0, -20));
                for (Transform* sh : {r.shoulderL, r.shoulderR})
                    Mesh("GuardTrim", sh, MeshShape::Box(Vec3(0.32f, 0.03f, 0.36f)), kGold,
                         Vec3(0, -0.06f, 0));
                Mesh("Obi", r.spine, MeshShape::Torus(0.3f, 0.05f, 14, 6), kWhite, Vec3(0, 0.02f, 0));
                Mesh("Sheath", r.spine, MeshShape::Box(Vec3(0.05f, 0.06f, 0.9f)), kBlack,
                     Vec3(-0.3f, 0.02f, -0.1f), Vec3(0, -20, 0));
            },
            [](const Rig& r, const KindLook&) -> GameObject* {
                Transform* grip = Grip(r);
                // The parts meet along Z: the grip ends at 0.19, the guard sits at 0.2, and the
                // blade, 1.15 long around 0.8, starts at 0.225. Moving one leaves a gap or an
                // overlap.
                Mesh("KatanaGrip", grip, MeshShape::Cylinder(0.03f, 0.28f, 6), kBlack, Vec3(0, 0, 0.05f),
                     Vec3(90, 0, 0));
                Mesh("Tsuba", grip, MeshShape::Cylinder(0.09f, 0.02f, 10), kGold, Vec3(0, 0, 0.2f),
                     Vec3(90, 0, 0));
                Mesh("KatanaBlade", grip, MeshShape::Box(Vec3(0.025f, 0.07f, 1.15f)), kSteel,
                     Vec3(0, 0, 0.8f), Vec3(0), Vec3(1), Color::FromRGB(60, 70, 90));
                return nullptr;
            }};
}

GameObject* BuildSamuraiMaster(Transform* parent) {
    const KindLook look = SamuraiLook();
    HumanoidBody body = BuildHumanoidBody(look, parent, "SamuraiMaster");
    Transform* root = &body.root->transform;
    const SamuraiClips& clips = SamuraiClipSet();
    AddBossAnimator(body.model, {&clips.strike, &clips.slash});
    Finish(body, look);
    const EnemyScriptable& asset = SamuraiMasterAsset();

    // The cut: the strip in front of him that the blade sweeps, and its white trail.
    constexpr float kCutLength = 4.4f, kCutWidth = 3.2f;
    // Spans 0.3 to 4.7 ahead of him and 3.2 across, the same strip as fxLine1 marks.
    GameObject* cut = Hitbox(root, "Cut", Vec3(0, 1, 0.3f + kCutLength * 0.5f));
    auto* cutBox = cut->AddComponent<engine::BoxCollider>();
    cutBox->SetTrigger(true);
    cutBox->SetSize(Vec3(kCutWidth, 2, kCutLength));
    auto* cutDamage = cut->AddComponent<EnemySkillDamage>();
    cutDamage->Damage = asset.damage;
    cutDamage->IsHasFxImpact = true;
    cut->SetActive(false);
    // The trail is a sibling of the cut, not its child, so it can be shown for a different time
    // than the hit area is live. It has no collider and is for show only.
    GameObject* trail = Node("SwordTrail", root, Vec3(0, 1.3f, 2.0f));
    Mesh("Arc", &trail->transform, MeshShape::Torus(1.9f, 0.07f, 24, 4), kSlashBlue, Vec3(0), Vec3(0),
         Vec3(1, 0.25f, 0.6f), Color::FromRGB(120, 170, 220));
    trail->SetActive(false);

    auto* master = bosskit::AddBossComponents<SamuraiMaster>(body.root, asset, /*touchHurts=*/false);
    master->fxLine1 =
        AddLineWarning(root, kCutLength, kCutWidth, SamuraiMaster::kStrikeWindUp + 0.28f, Vec3(0, 0, 0.3f));

    auto* bridge = body.model->AddComponent<AnimSkillSameraiMaster>();
    bridge->skillOb1 = cut;
    bridge->fxTrail = trail;
    bridge->samuraiMaster = master;
    // Three waves leave the sword's swing in a fan; each remembers its pivot.
    for (float yaw : {-25.0f, 0.0f, 25.0f}) {
        // The pivot holds the yaw and the wave just sits 1.4 along the pivot's own Z. At 25
        // degrees that puts it about 0.59 to the side and 1.27 ahead, already facing along its
        // line.
        GameObject* pivot = Node("SlashPivot", root, Vec3(0, 1.1f, 0), Euler(0, yaw, 0));
        GameObject* slash = Node("SlashWave", &pivot->transform, Vec3(0, 0, 1.4f));
        auto* box = slash->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(Vec3(1.3f, 2.2f, 0.7f));
        Mesh("Crescent", &slash->transform, MeshShape::Torus(1.0f, 0.09f, 20, 4), kSlashBlue, Vec3(0),
             Vec3(90, 0, 0), Vec3(0.55f, 1, 1.1f), Color::FromRGB(140, 200, 255));
        Mesh("Core", &slash->transform, MeshShape::Box(Vec3(0.1f, 2.0f, 0.12f)), kWhite, Vec3(0), Vec3(0),
             Vec3(1), Color::FromRGB(200, 230, 255));
        auto* wave = slash->AddComponent<SkillDuongChemDoc>();
        wave->parent = &pivot->transform;
        slash->SetActive(false);
        // The waves and fxLines are filled in the same pass, so equal indexes belong to the same
        // yaw: -25, 0, then 25.
        bridge->skillOb2.push_back(wave);
        GroundWarning* line = AddLineWarning(root, 20, 1.4f, 0.9f, Vec3(0, 0, 0.8f));
        line->transform()->SetLocalRotation(Euler(0, yaw, 0));
        master->fxLines.push_back(line);
    }
    return body.root;
}

// ---- the Ninja Master ---------------------------------------------------------------------------------
const Color kNight = Color::FromRGB(40, 24, 66);
const Color kScarf = Color::FromRGB(210, 25, 45);

// The dressing lambda uses its second parameter here: the slit between hood and mask is painted in
// the look's own skin colour, so it follows a change of skin.
KindLook NinjaMasterLook() {
    return {
        MonsterType::Boss,
        2.0f,
        1.05f,
        Color::FromRGB(225, 185, 150),
        kNight,
        Color::FromRGB(28, 18, 44),
        kBlack,
        1.0f,
        [](const Rig& r, const KindLook& k) {
            Dome(r, "Hood", kNight, 0.0f);
            Mesh("FaceMask", r.head, MeshShape::Box(Vec3(r.headRadius * 1.95f, r.headRadius * 0.85f, 0.05f)),
                 kNight, Vec3(0, r.headRadius * 0.6f, r.headRadius * 0.88f));
            // Mask, slit and eyes lie at 0.88, 0.92 and 0.97 of the head radius, each a little
            // further forward so that it isn't buried in the one behind.
            Mesh("EyeSlit", r.head, MeshShape::Box(Vec3(r.headRadius * 1.5f, 0.06f, 0.04f)), k.skin,
                 Vec3(0, r.headRadius * 1.2f, r.headRadius * 0.92f));
            for (float side : {-1.0f, 1.0f})
                Mesh("Eye", r.head, MeshShape::Sphere(0.03f, 6), Color::FromRGB(255, 60, 40),
                     Vec3(side * r.headRadius * 0.38f, r.headRadius * 1.2f, r.headRadius * 0.97f), Vec3(0),
                     Vec3(1), Color::FromRGB(200, 20, 10));
            Band(r, "Headband", kScarf, r.headRadius * 1.45f);
            for (float side : {-1.0f, 1.0f})
                Mesh("ScarfTail", r.head, MeshShape::Box(Vec3(0.07f, 0.55f, 0.02f)), kScarf,
                     Vec3(side * 0.05f, r.headRadius * 1.0f, -r.headRadius * 1.15f), Vec3(-35, 0, side * 12));
            Mesh("Scarf", r.spine, MeshShape::Torus(0.2f, 0.06f, 12, 6), kScarf, Vec3(0, 0.55f, 0));
            // A great shuriken on the back.
            GameObject* back = Node("BackStar", r.spine, Vec3(0, 0.32f, -0.22f), Euler(90, 0, 0));
            Mesh("Hub", &back->transform, MeshShape::Cylinder(0.1f, 0.05f, 8), kScarf, Vec3(0));
            for (int i = 0; i < 4; ++i) {
                // The star is tipped upright on the back, and the extra 45 degrees turn its four
                // points into an X instead of a plus.
                GameObject* arm =
                    Node("Point", &back->transform, Vec3(0), Euler(0, 90.0f * static_cast<float>(i) + 45, 0));
                Mesh("Blade", &arm->transform, MeshShape::Cone(0.1f, 0.34f, 4), kSteel, Vec3(0, 0, 0.25f),
                     Vec3(90, 0, 0), Vec3(1, 1, 0.35f));
            }
        },
        [](const Rig& r, const KindLook&) -> GameObject* {
            // A shuriken ready in the hand.
            Transform* grip = Grip(r);
            Mesh("HandHub", grip, MeshShape::Cylinder(0.05f, 0.03f, 8), kScarf, Vec3(0, 0, 0.12f));
            for (int i = 0; i < 4; ++i) {
                // Each blade is pushed out along its arm's Z, so turning the arm by 90 degrees is
                // enough to place the next point.
                GameObject* arm =
                    Node("HandPoint", grip, Vec3(0, 0, 0.12f), Euler(0, 90.0f * static_cast<float>(i), 0));
                Mesh("Blade", &arm->transform, MeshShape::Cone(0.05f, 0.16f, 4), kSteel, Vec3(0, 0, 0.11f),
                     Vec3(90, 0, 0), Vec3(1, 1, 0.35f));
            }
            return nullptr;
        }};
}

// No hit areas hang under this boss: his damage comes from the thrown shurikens, which carry their
// own trigger and EnemySkillDamage. There is no bridge on the model either, as his clip has no
// events.
GameObject* BuildNinjaMaster(Transform* parent) {
    const KindLook look = NinjaMasterLook();
    HumanoidBody body = BuildHumanoidBody(look, parent, "NinjaMaster");
    Transform* root = &body.root->transform;
    AddBossAnimator(body.model, {&NinjaThrowClip()});
    Finish(body, look);

    auto* master = bosskit::AddBossComponents<NinjaMaster>(body.root, NinjaMasterAsset(), /*touchHurts=*/false);
    // Both pointers lead to function-local statics, so they stay valid for as long as the boss
    // lives. The ring's shuriken isn't set here; it comes from the skill pools under kRingPoolKey.
    master->skillOb = &NinjaMasterShurikenTemplate();
    master->fxLineThang = &ShurikenLineTemplate();
    // The fan: its middle and outer lines turn with him while he winds up.
    constexpr float kFanWarning = NinjaMaster::kFanWarning + NinjaMaster::kFanThrowDelay;
    const Color purple(0.75f, 0.1f, 0.9f, 0.45f);
    master->fxLine = AddLineWarning(root, 22, 1.2f, kFanWarning, Vec3(0, 0, 0.8f), purple);
    for (float yaw :
         {-static_cast<float>(NinjaMaster::kFanSpread), static_cast<float>(NinjaMaster::kFanSpread)}) {
        // The edge lines are narrower than the middle one, 0.8 against 1.2, but equally long and
        // timed. They are laid straight ahead and then turned by kFanSpread to either side.
        GroundWarning* edge = AddLineWarning(root, 22, 0.8f, kFanWarning, Vec3(0, 0, 0.8f), purple);
        edge->transform()->SetLocalRotation(Euler(0, yaw, 0));
        master->fxLineEdges.push_back(edge);
    }
    return body.root;
}

}  // namespace

// The templates are created once, and the returned vector only holds their addresses, so a caller
// may keep the pointers after the vector is gone. Each build call makes a new object tree under
// the given parent, while clips and stat records are shared.
std::vector<const engine::Template*> Map3BossTemplates() {
    static const engine::Template monk{"Monk", [](Transform* parent) { return BuildMonk(parent); }};
    static const engine::Template samurai{"SamuraiMaster",
                                          [](Transform* parent) { return BuildSamuraiMaster(parent); }};
    static const engine::Template ninja{"NinjaMaster",
                                        [](Transform* parent) { return BuildNinjaMaster(parent); }};
    return {&monk, &samurai, &ninja};
}

}  // namespace game::content
