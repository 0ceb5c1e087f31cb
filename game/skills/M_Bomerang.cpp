/*
 * Throws a fixed set of child boomerangs by switching them on and off instead of drawing from a
 * pool. Awake gathers them; each firing first switches off those still out, then readies and
 * switches on the first ones in child order.
 */
#include "game/skills/M_Bomerang.h"

#include "engine/core/GameObject.h"
#include "game/shell/AudioManager.h"
#include "game/skills/Bomerang.h"

namespace game {

void M_Bomerang::Awake() {
    SkillBase::Awake();
    boomerangs.clear();
    for (engine::Transform* child : transform()->children())
        if (auto* b = child->gameObject->GetComponent<Bomerang>()) {
            b->gameObject->SetActive(false);
            boomerangs.push_back(b);
        }
}

void M_Bomerang::SpawnSkill() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundType::Boomerang01);
    // One still in flight is called back, so every throw starts fresh with the current level.
    for (Bomerang* b : boomerangs)
        if (b->gameObject->activeSelf()) {
            GetInfo(b->transform());
            b->gameObject->SetActive(false);
        }
    const int count = Info ? Info->quantity : 0;
    // The child count caps the throw: quantity 5 with three boomerangs throws three. Without Info
    // the count is 0 and the firing only recalls.
    for (int i = 0; i < count && i < static_cast<int>(boomerangs.size()); ++i) {
        Bomerang* b = boomerangs[static_cast<size_t>(i)];
        GetInfo(b->transform());
        b->gameObject->SetActive(true);
    }
}

}  // namespace game
