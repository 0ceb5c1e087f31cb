#pragma once
#include "engine/core/Template.h"
#include "game/enemies/MonsterType.h"

namespace game {

// The authored stats of one enemy kind, shared by every enemy of that kind. An enemy copies them
// onto itself at the start of each life, so per-life changes (wave scaling, slows) never leak
// back into the kind.
struct EnemyScriptable {
    MonsterType monsterType = MonsterType::Boss;  // also the enemy pool's tag
    float maxHealthBase = 500;
    float damage = 10;  // contact damage, and the base of the kind's attack damage
    float movementSpeedBase = 5;
    float attackSpeed = 1;
    float rangeAttack = 10;      // reach of the kind's own attacks
    float attackCountdown = 5;   // seconds between the kind's own attacks
    const engine::Template* GemXp = nullptr;  // created fresh at each death
    bool isBossFinal = false;    // its death wins the run
};

}  // namespace game
