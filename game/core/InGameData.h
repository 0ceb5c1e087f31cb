#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/InsertionOrderedMap.h"
#include "game/skills/SkillName.h"

namespace game {

// The run's counters: kills, the level reached and the gold collected; and, for the run report,
// the bosses that came and went, the character's deaths and revives, and the damage by skill.
class InGameData : public engine::Component {
public:
    // One boss of the run, on the engine's game clock; diedAt stays below 0 while it lives.
    struct BossRecord {
        std::string name;
        engine::Ref<engine::GameObject> boss;
        double arrivedAt = 0;
        double diedAt = -1;
    };

    int32_t totalKilled = 0;
    int32_t levelReach = 0;
    int32_t goldEarn = 0;
    std::vector<BossRecord> bosses;  // in the order they arrived
    int32_t deaths = 0;              // times the character's health ran out
    int32_t revives = 0;             // times it came back
    // Health each skill has taken from enemies, in the order the skills first hit.
    InsertionOrderedMap<SkillName, double> damageBySkill;
    // Health the character has lost, by what hit it (an enemy's name, or an attack's), in the order
    // the sources first hurt; `damageTakenTotal` is their sum.
    InsertionOrderedMap<std::string, double> damageTaken;
    double damageTakenTotal = 0;

    int32_t TotalKilled() const { return totalKilled; }
    int32_t LevelReach() const { return levelReach; }
    int32_t GoldEarn() const { return goldEarn; }

    // Shows a gold count of 0 when the counters are created.
    void Start() override { UpdateGoldEarn(0); }

    void UpdateKilled() { ++totalKilled; }
    void SkillHit(SkillName skill, float damage) {
        if (damage > 0) damageBySkill[skill] += damage;
    }
    void Hurt(const std::string& source, float lost) {
        if (lost <= 0) return;
        damageTaken[source] += lost;
        damageTakenTotal += lost;
    }
    void UpdateLevelReach();
    void BossArrived(engine::GameObject* boss, const std::string& name);
    // Marks the boss's record; a boss never recorded, or dead already, changes nothing.
    void BossDied(engine::GameObject* boss);
    // Adds gold and counts the HUD's gold text up to the new total.
    void UpdateGoldEarn(int32_t value);
};

}  // namespace game
