#pragma once
#include <cstdint>
#include <string>

namespace game {

// Enemy kinds; each name is also its enemy pool's tag.
enum class MonsterType : int32_t {
    Boss = 0, Farmer, Persian, Barbarian, Chicken, BarrelRoller, Miner, Thief, HeadButter, Spear,
    Brawler, ShieldBearer, Boxer, Samurai, Taekwondo, Berserker, Peasant, Ninja,
};

constexpr int kMonsterTypeCount = 18;

const char* MonsterTypeName(MonsterType type);

// Bosses; each template is named after its member.
enum class BossName : int32_t { Axe = 0, CHICKENMAN, NinjaMaster, Scarecrow, Knight, Bomber, Spearman, Monk, SamuraiMaster };

const char* BossNameText(BossName name);

}  // namespace game
