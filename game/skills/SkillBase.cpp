/*
 * Runs the cooldown cycle that fires a skill and readies the hit objects it sends out. FixedUpdate
 * counts the time down and calls the virtual SpawnSkill; InstanceSkillFromPool fetches an object
 * and passes it through GetInfo, which fills in damage, owner, scale and lifetime. Cooldown and
 * damage are worked out afresh from Info and the character's boosts on each call. The cycle and
 * GetInfo share timeCooldown and currentTimeCooldown.
 */
#include "game/skills/SkillBase.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/player/CharacterBase.h"
#include "game/skills/SkillDamage.h"
#include "game/skills/SkillPools.h"
#include "game/waves/WaveController.h"

namespace game {

void SkillBase::Awake() {
    characterBase = gameObject->GetComponentInParent<CharacterBase>();
}

void SkillBase::Start() {
    localBase = transform()->localScale();
}

void SkillBase::FixedUpdate() {
    if (!IsStartSkill || !Info) return;
    currentTimeCooldown -= engine().time.fixedDeltaTime;
    if (currentTimeCooldown <= 0) {
        // The new cycle is set before SpawnSkill runs, so a GetInfo call inside it finds
        // timeCooldown already up to date and leaves the cycle alone. Time overshot below zero is
        // dropped, not carried over.
        currentTimeCooldown = GetCooldownSkill();
        SpawnSkill();
    }
    // The overlay shows the share of the cycle still left: 1.5 s of 3 s gives 0.5. A cycle of
    // length 0 shows 0 instead of dividing by zero.
    if (Info && Info->cooldownImg)
        Info->cooldownImg->SetFillAmount(timeCooldown > 0 ? currentTimeCooldown / timeCooldown : 0);
}

float SkillBase::EffectiveCooldown() const {
    if (!Info) return 0;
    const float reduction = characterBase ? characterBase->GetSkillCooldown() : 0;
    // The reduction is a fraction: 0.2 turns 3 s into 2.4 s.
    return Info->cooldownTime - reduction * Info->cooldownTime;
}

float SkillBase::GetCooldownSkill() {
    timeCooldown = EffectiveCooldown();
    return timeCooldown;
}

float SkillBase::GetDamage() const {
    if (!Info) return 0;
    const float boost = characterBase ? characterBase->GetDamageBoost() : 0;
    return Info->damage + Info->damage * boost;
}

void SkillBase::GetInfo(engine::Transform* hit) {
    if (!hit || !Info) return;
    auto* skillDamage = hit->gameObject->GetComponent<SkillDamage>();
    if (!skillDamage) return;
    skillDamage->Damage = GetDamage();
    skillDamage->skill = skillName;
    skillDamage->characterBase = characterBase;
    // SkillRange reads the object's characterBase, so the owner has to be set first.
    skillDamage->SkillRange();
    skillDamage->ExitTime = Info->exitTime;
    // Only an object readied outside the cycle (or after the reduction changed) finds the cycle
    // out of step; it then starts a full cycle of the right length.
    const float effective = EffectiveCooldown();
    if (timeCooldown != effective) {
        timeCooldown = effective;
        currentTimeCooldown = effective;
        if (Info->cooldownImg) Info->cooldownImg->SetFillAmount(1);
    }
}

engine::Transform* SkillBase::InstanceSkillFromPool(const std::string& tag) {
    SkillPools* pools = SkillPools::Instance();
    engine::GameObject* go = pools ? pools->SpawnFromPool(tag) : nullptr;
    if (!go) return nullptr;
    GetInfo(&go->transform);
    return &go->transform;
}

engine::Vec3 SkillBase::GetPosAroundPlayer(int dis) {
    if (characterBase) characterBase->FindNearestTarget();
    const engine::Vec3 v = engine().random.onUnitSphere();
    const engine::Vec3 me = transform()->position();
    const float d = static_cast<float>(dis);
    return {v.x * d + me.x, 0, v.z * d + me.z};
}

engine::Vec3 SkillBase::GetPosNearPlayer(int distance) {
    const engine::Vec3 v = engine().random.onUnitSphere();
    const engine::Vec3 p = CharacterPosition();
    const float d = static_cast<float>(distance);
    return WaveController::ClamPosSpawn(p.x + v.x * d, 0, p.z + v.z * d, WaveController::kArenaBorder);
}

engine::Vec3 SkillBase::CharacterPosition() const {
    if (!characterBase) return transform()->position();
    const engine::Transform* body =
        characterBase->playerSelf ? characterBase->playerSelf : characterBase->transform();
    return body->position();
}

engine::Vec3 SkillBase::CharacterForward() const {
    if (!characterBase) return transform()->forward();
    const engine::Transform* body =
        characterBase->playerSelf ? characterBase->playerSelf : characterBase->transform();
    return body->forward();
}

}  // namespace game
