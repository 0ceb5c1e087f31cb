/*
 * Fills in the stats asset for a boss from the few numbers that differ between bosses.
 */
#include "game/content/BossKit.h"

#include "game/content/EnemyTemplates.h"

namespace game::content::bosskit {

EnemyScriptable BossAsset(float health, float damage, float speed, float reach, float countdown, bool final) {
    EnemyScriptable s;
    s.monsterType = MonsterType::Boss;
    s.maxHealthBase = health;
    s.damage = damage;
    s.movementSpeedBase = speed;
    s.attackSpeed = 1;
    s.rangeAttack = reach;
    s.attackCountdown = countdown;
    // Kept as a pointer, so the gem template must outlive the asset.
    s.GemXp = &GemTemplate();
    s.isBossFinal = final;
    return s;
}

}  // namespace game::content::bosskit
