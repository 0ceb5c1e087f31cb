/*
 * Plays chosen waves of each map from a table and checks what they start: spawners, a formation,
 * hazards and a boss. One test walks the table in a single world, clearing the field between rows,
 * calling SpawnMonsterInTime directly and reading the result twice, at once and after seven
 * seconds. Enemies and hazards are bare named objects, so kinds are counted through the
 * controller's dictionary and hazards are recognised by name. The other test covers a wave number
 * beyond the table's last.
 */
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "WaveFixture.h"
#include "engine/core/Log.h"
#include "game/waves/SpawnEventWave.h"

using namespace game;
using wavetest::WaveFixture;

namespace {

using M = MonsterType;

// Maps are numbered from 1 here and waves from 0; the test subtracts 1 for mapNum. An unset
// formation, attack or boss means that none is expected, and a name repeated in `attack` means two
// copies.
struct Spot {
    int map;
    int wave;
    std::vector<WaveSpawner> spawners;  // slot order
    std::optional<M> formation = std::nullopt;  // the kind a circle or a line brings, 12 at once
    const char* attack = nullptr;       // the hazards the event-wave runner makes at once
    const char* boss = nullptr;
};

const Spot kSpots[] = {
    {1, 0, {{M::Persian, 15}}},
    {1, 1, {{M::Persian, 15}, {M::Chicken, 10}}, M::Chicken},
    {1, 3, {{M::Chicken, 13}, {M::Thief, 12}, {M::Barbarian, 10}}, M::Barbarian},
    {1, 4, {}, {}, nullptr, "Axe"},
    {1, 6, {{M::Persian, 12}, {M::Thief, 12}, {M::Barbarian, 8}, {M::Farmer, 8}}, M::Farmer},
    {1, 8, {{M::Persian, 10}, {M::Thief, 10}, {M::Chicken, 7}, {M::Barbarian, 7}, {M::Farmer, 7}}, {}, "ChickenBoomOb"},
    {1, 9, {}, {}, nullptr, "Scarecrow"},
    {1, 13,
     {{M::Persian, 10}, {M::Thief, 10}, {M::Chicken, 10}, {M::Barbarian, 10}, {M::Farmer, 10}, {M::Miner, 10}},
     M::Farmer,
     "ChickenBoomOb ChickenBoomOb"},
    {1, 14, {}, {}, nullptr, "CHICKENMAN"},
    {2, 0, {{M::HeadButter, 15}}},
    {2, 3, {{M::Spear, 13}, {M::Brawler, 12}, {M::BarrelRoller, 10}}, M::Brawler, "MuaBoomOb"},
    {2, 4, {}, {}, nullptr, "Bomber"},
    {2, 8, {{M::HeadButter, 10}, {M::Spear, 12}, {M::Brawler, 7}, {M::BarrelRoller, 5}, {M::ShieldBearer, 7}}, {}, "SlashEzOb"},
    {2, 10, {{M::ShieldBearer, 5}, {M::BarrelRoller, 25}, {M::Berserker, 15}}},
    {2, 14, {}, {}, nullptr, "Spearman"},
    {3, 0, {{M::Boxer, 25}}},
    {3, 3, {{M::Boxer, 13}, {M::Peasant, 12}, {M::Taekwondo, 10}}, M::BarrelRoller},
    {3, 8, {{M::Boxer, 8}, {M::Peasant, 9}, {M::BarrelRoller, 5}, {M::Taekwondo, 10}, {M::Ninja, 10}}, {}, "SlashOb2 SlashOb2"},
    {3, 9, {}, {}, nullptr, "SamuraiMaster"},
    {3, 12,
     {{M::Boxer, 13}, {M::Peasant, 12}, {M::BarrelRoller, 7}, {M::Taekwondo, 9}, {M::Samurai, 9}, {M::Ninja, 10}},
     M::Ninja},
    {3, 13,
     {{M::Boxer, 13}, {M::Peasant, 12}, {M::BarrelRoller, 7}, {M::Taekwondo, 9}, {M::Samurai, 9}, {M::Ninja, 10}},
     {},
     "Shuriken"},
    {3, 14, {}, {}, nullptr, "NinjaMaster"},
    // Any other map number plays map 1.
    {4, 1, {{M::Persian, 15}, {M::Chicken, 10}}, M::Chicken},
};

// The event-wave runner's templates as bare objects named after its fields.
const engine::Template& Hazard(const char* name) {
    // The runner stores pointers to these templates, and a std::map never moves its entries, so
    // they stay valid as more are added. The lambda keeps the `name` pointer itself, so pass a
    // string literal.
    static std::map<std::string, engine::Template> store;
    auto [it, added] = store.try_emplace(name);
    if (added)
        it->second = {name, [name](engine::Transform* parent) { return engine::Engine::Current()->CreateGameObject(name, parent); }};
    return it->second;
}

class MapWaveScriptsTest : public WaveFixture {
protected:
    void GiveHazards() {
        SpawnEventWave* events = waves->SpawnEvent();
        events->ChickenBoomOb = &Hazard("ChickenBoomOb");
        events->SlashEzOb = &Hazard("SlashEzOb");
        events->MuaBoomOb = &Hazard("MuaBoomOb");
        events->SlashOb2 = &Hazard("SlashOb2");
        events->Shuriken = &Hazard("Shuriken");
    }
    // Names of the hazards among the pools' children from index `from` on, in order.
    std::string HazardsFrom(int from) const {
        static const std::set<std::string> names = {"ChickenBoomOb", "SlashEzOb", "MuaBoomOb", "SlashOb2", "Shuriken"};
        std::string out;
        // Starting at `from` skips hazards left by earlier rows, which ClearField does not remove.
        // Pooled enemies share this parent, so the name set filters them out.
        for (int i = from; i < pool->poolParent->childCount(); ++i) {
            const std::string& n = pool->poolParent->GetChild(i)->gameObject->name;
            if (names.count(n)) out += (out.empty() ? "" : " ") + n;
        }
        return out;
    }
};

}  // namespace

// Each wave starts its spawners at once, one per slot, then its events; left alone, each spawner
// fills its kind up to its cap unless the field's 50-enemy limit comes first.
TEST_F(MapWaveScriptsTest, EachWaveStartsItsSpawnersFormationsAttacksAndBoss) {
    Build(false);
    GiveHazards();
    for (const Spot& spot : kSpots) {
        SCOPED_TRACE("map " + std::to_string(spot.map) + " wave " + std::to_string(spot.wave));
        // The previous wave's line event would send its second row into this one.
        waves->StopAllCoroutines();
        waves->SpawnEvent()->StopAllIE();
        // Empties the dictionary as well as the field; otherwise the previous row's enemies would
        // add to the exact counts below.
        ClearField();
        engine::LogCapture log;
        waves->mapNum = spot.map - 1;
        const int before = pool->poolParent->childCount();
        waves->SpawnMonsterInTime(spot.wave);
        const std::string hazards = HazardsFrom(before);

        std::set<M> kinds;
        int expected = 0;
        for (size_t k = 0; k < waves->waveSpawners.size(); ++k) EXPECT_EQ(Running(waves->waveSpawners[k]), k < spot.spawners.size()) << k;
        for (const WaveSpawner& s : spot.spawners) {
            kinds.insert(s.kind);
            // Read before any frame: the spawner's first enemy, plus 12 if the formation brings
            // the same kind.
            EXPECT_EQ(Counted(s.kind), 1 + (spot.formation == s.kind ? 12 : 0)) << MonsterTypeName(s.kind);
            expected += s.cap;
        }
        if (spot.formation) {
            kinds.insert(*spot.formation);
            // Only a lower bound, since the kind may also have a spawner that adds one.
            EXPECT_GE(Counted(*spot.formation), 12);
        }
        std::set<M> counted;
        for (const auto& [kind, list] : waves->dictMonsterSpawn) counted.insert(kind);
        // Catches a wave that brings a kind its row does not list.
        EXPECT_EQ(counted, kinds);
        EXPECT_EQ(hazards, spot.attack ? spot.attack : "");

        // Spawners add one enemy per quarter second, so the largest cap, 25, is full after 6 s.
        // The wait also ends before a line's second row, due at 10 s.
        Seconds(7, 0.25f);
        // Map 1 wave 3 totals 35 + 12 = 47, so its caps are checked: Barbarian has a cap of 10 but
        // stands at 13, its first plus the circle. Wave 13 would reach 72, so the field limit
        // decides and the counts are skipped.
        if (expected + (spot.formation ? 12 : 0) <= 50) {
            for (const WaveSpawner& s : spot.spawners)
                EXPECT_EQ(Counted(s.kind), std::max(s.cap, spot.formation == s.kind ? 13 : 0)) << MonsterTypeName(s.kind);
        }
        // No boss templates are given, so the logged name shows which boss the wave asked for. The
        // capture is new for each row, so an earlier message cannot satisfy it.
        if (spot.boss) {
            EXPECT_TRUE(log.Contains(std::string("no boss template named ") + spot.boss));
        }
    }
}

TEST_F(MapWaveScriptsTest, AWaveNumberPastTheLastStopsTheSpawnersAndStartsNothing) {
    Build(false);
    waves->SpawnMonsterInTime(12);
    // Wave 12 fills the sixth slot too, so the check after wave 15 covers a slot that was really
    // running.
    ASSERT_TRUE(Running(waves->waveSpawners[5]));
    ClearField();
    waves->SpawnMonsterInTime(15);
    for (const auto& h : waves->waveSpawners) EXPECT_FALSE(Running(h));
    Seconds(2);
    // ClearField emptied the dictionary, so any spawner still alive would have put its kind back
    // within these two seconds.
    EXPECT_TRUE(waves->dictMonsterSpawn.empty());
}
