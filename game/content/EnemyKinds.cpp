#include "game/content/EnemyKinds.h"

#include <array>

#include "game/content/EnemyTemplates.h"

namespace game::content {

namespace {

struct KindRow {
    MonsterType type;
    float health;
    float damage;
    float speed;
    float reach;
    float countdown;
    bool healthBar;
};

// Why these numbers: docs/balance.md. The character runs at 5, so every kind is slower and a
// player who keeps moving can always choose the fight; the first wave of each map dies to one,
// two and two or three hits of a first-level skill (about 100 damage).
constexpr std::array<KindRow, 17> kRows{{
    // Map 1, the farm, in the order the kinds arrive.
    {MonsterType::Persian, 90, 5, 3.0f, 1.5f, 5, false},
    {MonsterType::Chicken, 50, 3, 4.2f, 1.5f, 5, false},
    {MonsterType::Thief, 110, 6, 3.8f, 1.5f, 5, false},
    {MonsterType::Barbarian, 200, 8, 2.8f, 1.5f, 5, true},
    {MonsterType::Farmer, 260, 9, 3.0f, 1.5f, 5, true},
    {MonsterType::Miner, 420, 12, 2.6f, 1.5f, 5, true},
    // Map 2, the mine.
    {MonsterType::HeadButter, 110, 4, 3.4f, 1.5f, 5, false},
    {MonsterType::Brawler, 190, 5, 3.0f, 1.5f, 5, true},
    {MonsterType::Spear, 170, 6, 3.0f, 3.0f, 5, false},
    {MonsterType::BarrelRoller, 120, 7, 3.2f, 10.0f, 6, false},
    {MonsterType::ShieldBearer, 300, 6, 2.4f, 3.0f, 5, true},
    {MonsterType::Berserker, 360, 8, 3.6f, 1.5f, 5, true},
    // Map 3, the temple.
    {MonsterType::Boxer, 150, 4, 3.5f, 1.5f, 5, false},
    {MonsterType::Peasant, 170, 4, 3.3f, 1.5f, 5, false},
    {MonsterType::Taekwondo, 260, 5, 3.8f, 1.5f, 5, true},
    {MonsterType::Samurai, 380, 9, 3.2f, 2.0f, 5, true},
    {MonsterType::Ninja, 300, 1.5f, 4.4f, 8.0f, 4, true},
}};

struct Assets {
    std::array<EnemyScriptable, kMonsterTypeCount> byType{};
    std::vector<const EnemyScriptable*> ordered;
    std::array<bool, kMonsterTypeCount> bar{};
};

const Assets& TheAssets() {
    static const Assets assets = [] {
        Assets a;
        for (const KindRow& row : kRows) {
            EnemyScriptable& s = a.byType[static_cast<size_t>(row.type)];
            s.monsterType = row.type;
            s.maxHealthBase = row.health;
            s.damage = row.damage;
            s.movementSpeedBase = row.speed;
            s.attackSpeed = 1;
            s.rangeAttack = row.reach;
            s.attackCountdown = row.countdown;
            s.GemXp = &GemTemplate();
            s.isBossFinal = false;
            a.bar[static_cast<size_t>(row.type)] = row.healthBar;
        }
        for (int i = 1; i < kMonsterTypeCount; ++i) a.ordered.push_back(&a.byType[static_cast<size_t>(i)]);
        return a;
    }();
    return assets;
}

}  // namespace

const EnemyScriptable* EnemyKind(MonsterType type) {
    const int i = static_cast<int>(type);
    if (i <= 0 || i >= kMonsterTypeCount) return nullptr;
    return &TheAssets().byType[static_cast<size_t>(i)];
}

const std::vector<const EnemyScriptable*>& EnemyKinds() { return TheAssets().ordered; }

bool KindHasHealthBar(MonsterType type) {
    const int i = static_cast<int>(type);
    return i > 0 && i < kMonsterTypeCount && TheAssets().bar[static_cast<size_t>(i)];
}

}  // namespace game::content
