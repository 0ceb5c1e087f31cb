#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

class CharacterBase;

// A skill's manager, on a child of the character. It sleeps until the skill is acquired, then
// fires on its own whenever its cooldown runs out: on every physics step the remaining time falls,
// and at zero the cycle restarts with the effective cooldown and SpawnSkill fires once.
class SkillBase : public engine::Component {
public:
    CharacterBase* characterBase = nullptr;  // found when the manager is created
    SkillName skillName = SkillName::None;
    SkillRef Info;                         // the current level record
    float timeCooldown = 0;                // length of the running cycle
    float currentTimeCooldown = 0;         // time left in it
    engine::Transform* SkillOb = nullptr;  // the fixed hit object of skills that use no pool
    engine::GameObject* fx = nullptr;
    bool IsStartSkill = false;
    engine::Vec3 localBase{1, 1, 1};

    void Awake() override;
    void Start() override;
    // The cooldown cycle; the same for every skill.
    void FixedUpdate() final;

    virtual void UpdateLevel(SkillRef skill) { Info = std::move(skill); }
    void StartSkill() { IsStartSkill = true; }
    virtual void SpawnSkill() {}

    // The effective cooldown of the current level, stored as the cycle's length.
    float GetCooldownSkill();
    // cooldownTime less the character's reduction share of it; no lower bound.
    float EffectiveCooldown() const;
    // The level's damage with the character's damage boost.
    float GetDamage() const;
    // Readies a hit object: boosted damage, the character, range scaling and the lifetime.
    void GetInfo(engine::Transform* hit);
    // A hit object from the skill pool under that key, readied; null when the key has no pool.
    engine::Transform* InstanceSkillFromPool(const std::string& tag);
    // A random ground point within `dis` of the manager, denser toward the rim.
    engine::Vec3 GetPosAroundPlayer(int dis);
    // A random ground point within `distance` of the character, kept in the arena. Unlike the run
    // controller's spawn point it never moves a point in front of the character far away, so what
    // a skill puts down lands next to the player wherever the player stands.
    engine::Vec3 GetPosNearPlayer(int distance);

    // Where the character's moving body is.
    engine::Vec3 CharacterPosition() const;
    engine::Vec3 CharacterForward() const;
};

}  // namespace game
