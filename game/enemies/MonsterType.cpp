/*
 * Turns enum values into text by using the value as an index into a fixed table, so each table
 * must keep its enum's order. A value out of range gives an empty string.
 */
#include "game/enemies/MonsterType.h"

namespace game {

const char* MonsterTypeName(MonsterType type) {
    static const char* const names[kMonsterTypeCount] = {
        "Boss",  "Farmer",  "Persian",      "Barbarian", "Chicken", "BarrelRoller", "Miner",     "Thief",     "HeadButter",
        "Spear", "Brawler", "ShieldBearer", "Boxer",     "Samurai", "Taekwondo",    "Berserker", "Peasant",   "Ninja",
    };
    int i = static_cast<int>(type);
    return i >= 0 && i < kMonsterTypeCount ? names[i] : "";
}

const char* BossNameText(BossName name) {
    static const char* const names[] = {"Axe",    "CHICKENMAN", "NinjaMaster", "Scarecrow",    "Knight",
                                        "Bomber", "Spearman",   "Monk",        "SamuraiMaster"};
    int i = static_cast<int>(name);
    // The nine is the table's length written by hand, so a new boss needs both changed.
    return i >= 0 && i < 9 ? names[i] : "";
}

}  // namespace game
