/*
 * Turns a knife's trigger entry into a single hit and retires the knife. OnTriggerEnter passes on
 * only colliders that ActiveEnemyOf resolves to an enemy, and ColliderEnemy ends the flight before
 * it deals the damage.
 */
#include "game/skills/Blade.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/shell/AudioManager.h"

namespace game {

void Blade::Awake() {
    SkillDamage::Awake();
    if (!meshRenderer) meshRenderer = gameObject->GetComponentInChildren<engine::MeshRenderer>(true);
}

void Blade::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::throwknife);
    // A knife that last stopped in an enemy hid its glint; a new throw shows it again.
    if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject->SetActive(true);
}

void Blade::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (EnemyBodyCollider* enemy = ActiveEnemyOf(other->gameObject)) ColliderEnemy(enemy);
}

void Blade::ColliderEnemy(EnemyBodyCollider* enemy) {
    // A body with no enemyBase counts as a Farmer, so it takes the branch for ordinary enemies
    // below.
    const MonsterType type = enemy->enemyBase ? enemy->enemyBase->monsterType : MonsterType::Farmer;
    if (type != MonsterType::Boss && type != MonsterType::Chicken) {
        transform()->SetLocalPosition({kStuckX, 0, 0});
        if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject->SetActive(false);
    }
    // A tween left on the transform could go on moving the knife after it is switched off.
    engine::Tweens::Kill(transform());
    gameObject->SetActive(false);
    DamagedEnemy(enemy);
}

}  // namespace game
