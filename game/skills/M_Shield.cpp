/*
 * Raises and lowers a timed shield made of three parts: the character's shield flag, the effect
 * and the manager's sphere. SpawnSkill switches them on and starts the timer in corShield, whose
 * end calls ShieldOff to switch them off together.
 */
#include "game/skills/M_Shield.h"

#include "engine/core/GameObject.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyDamage.h"
#include "game/player/CharacterBase.h"
#include "game/skills/SkillLevelLook.h"

namespace game {

void M_Shield::Awake() {
    SkillBase::Awake();
    if (!col) col = GetComponent<engine::SphereCollider>();
    if (col) col->SetEnabled(false);
    if (fx) fx->SetActive(false);
}

void M_Shield::SpawnSkill() {
    if (!Info) return;
    if (characterBase) characterBase->ShieldOn(true, Info->damage);
    if (fx) {
        fx->SetActive(true);
        SkillLevelLook::Show(fx, Info->level);
    }
    if (col) col->SetEnabled(true);
    // A shield raised again before the last one fell lasts its full time from now.
    if (corShield) StopCoroutine(corShield);
    // A 5 s shield raised again after 3 s falls at 8 s; the old sequence, left running, would drop
    // it at 5 s.
    corShield = StartCoroutine(IEShield(Info->exitTime));
}

engine::Sequence M_Shield::IEShield(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    corShield = {};
    ShieldOff();
}

// This leaves corShield alone, so after an early call the running sequence still waits out its
// time and calls it again.
void M_Shield::ShieldOff() {
    if (characterBase) characterBase->IsShieldOn = false;
    if (fx) fx->SetActive(false);
    if (col) col->SetEnabled(false);
}

void M_Shield::OnTriggerEnter(engine::Collider* other) {
    // The sphere is enabled only while the shield is up, so contacts at other times show no spark.
    if (!other || !col || !col->enabled()) return;
    if (!other->gameObject->GetComponent<EnemyDamage>()) return;
    // The spark sits at the point of the other collider's bounds nearest the manager, raised by
    // one unit.
    const engine::Vec3 at =
        other->bounds().ClosestPoint(transform()->position()) + engine::Vec3(0, kImpactRaise, 0);
    if (ObjectPool* pool = ObjectPool::Instance()) pool->SpawnFxFromPool(at.x, at.y, at.z, kImpactFx);
}

}  // namespace game
