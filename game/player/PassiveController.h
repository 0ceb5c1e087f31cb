#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/sequence/Sequence.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillName.h"

namespace game {

class CharacterBase;

// The character's passives: each level taken from a card or a chest sets its bonus on the
// character and shows the passive with its level in the HUD's two passive rows.
class PassiveController : public engine::Component {
public:
    static constexpr float kRecoverySeconds = 5;

    CharacterBase* character = nullptr;        // on the same object, found at start
    std::map<PassiveName, int> dictSlot;       // HUD slot index per passive, in order taken
    engine::SequenceHandle regeneration;

    void Start() override;

    // Applies the record of the level just taken. Most bonuses replace the previous level's; the
    // critical ones add up over the levels.
    void UpdatePassive(PassiveName passiveName, const Passive& passive);

    void Recover(float value);
    void MaxHealthBoost(float value);
    void DMGBoost(float value);
    void SpeedBoost(float value);
    void CritChanceBoost(float value);
    void CritDamageBoost(float value);
    void SkillCooldownDecrease(float value);
    void EXPBoost(float value);
    void Dodge(float value);
    void Absorb(float value);
    void SkillRange(float value);

    // One slot: its "LevelTxt" child shows "Max" or "Lv." and the level, its image the icon.
    void UpdatePassiveSlot(PassiveName passiveName, const Passive& passive, engine::Transform* slot);

    static std::string LevelText(int level) { return level == 5 ? "Max" : "Lv." + std::to_string(level); }

private:
    CharacterBase* Character();
    engine::Sequence IERecover(float value);
};

}  // namespace game
