#pragma once
#include "engine/core/GameObject.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyScriptable.h"
#include "game/enemies/Monster.h"

// What every boss template shares, whichever map it belongs to.
namespace game::content::bosskit {

// A boss's data asset: its kind is Boss and its gem the common one.
EnemyScriptable BossAsset(float health, float damage, float speed, float reach, float countdown, bool final);

// The boss's own class and the enemy components every enemy carries. Touch damage is the
// template's choice: bosses whose asset damage is sized for their weapons alone leave it out.
template <class Boss>
Boss* AddBossComponents(engine::GameObject* root, const EnemyScriptable& asset, bool touchHurts = true) {
    auto* boss = root->AddComponent<Boss>();
    boss->enemyInfo = &asset;
    // The contact damage reads the boss's stats when it is made.
    boss->Init();
    root->AddComponent<EnemyController>();
    root->AddComponent<EnemyAnimator>();
    root->AddComponent<EnemyBodyCollider>();
    if (touchHurts) root->AddComponent<EnemyDamage>();
    root->AddComponent<Monster>();
    return boss;
}

}  // namespace game::content::bosskit
