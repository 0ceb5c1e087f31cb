/*
 * Deals one strike through a trigger box that opens on enabling and closes after its first hit.
 */
#include "game/skills/LightningString.h"

#include "engine/core/GameObject.h"

namespace game {

void LightningString::Awake() {
    SkillDamage::Awake();
    if (!col) col = GetComponent<engine::Collider>();
    if (!fx) fx = gameObject->GetComponentInChildren<engine::ParticleEffect>(true);
}

void LightningString::OnEnable() {
    if (col) col->SetEnabled(true);
    if (fx) fx->Play();
    StartCoroutine(IEDeactive(kLifetime));
}

void LightningString::TriggerEnemy(EnemyBodyCollider* enemy) {
    // Another enemy's entry may still be reported after the box has closed; it is turned away
    // here.
    if (col && !col->enabled()) return;
    DamagedEnemy(enemy);
    if (col) col->SetEnabled(false);
}

}  // namespace game
