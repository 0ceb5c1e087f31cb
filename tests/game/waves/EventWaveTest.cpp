#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "WaveFixture.h"
#include "engine/core/Engine.h"
#include "game/content/HazardTemplates.h"
#include "game/enemies/ChickenBoom.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyScriptable.h"
#include "game/waves/SlashEvent.h"
#include "game/waves/SpawnEventWave.h"

using namespace game;
using wavetest::WaveFixture;

namespace {

// One hazard made by an event wave: which template, when (scaled seconds) and, for chicken
// bombs, whether it carried chickens when it was switched on.
struct Made {
    std::string name;
    double at;
    bool chickens;
};
std::vector<Made> g_made;

class MadeRecorder : public engine::Component {
public:
    void OnEnable() override {
        auto* bomb = GetComponent<ChickenBoom>();
        g_made.push_back({gameObject->name, engine().time.time, bomb && bomb->IsHasChicken()});
    }
};

// Stand-ins for the five templates: bare objects that only note their switch-on. The chicken
// bomb's carries a ChickenBoom, so the flag it is given can be read, but no collider to land with.
const engine::Template& Recording(const char* name, bool bomb = false) {
    static std::vector<std::unique_ptr<engine::Template>> store;
    store.push_back(std::make_unique<engine::Template>(
        engine::Template{name, [name, bomb](engine::Transform* parent) {
                             auto* go = engine::Engine::Current()->CreateGameObject(name, parent);
                             if (bomb) go->AddComponent<ChickenBoom>();
                             go->AddComponent<MadeRecorder>();
                             return go;
                         }}));
    return *store.back();
}

class EventWaveTest : public WaveFixture {
protected:
    void SetUp() override {
        g_made.clear();
        Build(false);
        events = waves->SpawnEvent();
        events->ChickenBoomOb = &Recording("ChickenBoomOb", true);
        events->SlashEzOb = &Recording("SlashEzOb");
        events->MuaBoomOb = &Recording("MuaBoomOb");
        events->SlashOb2 = &Recording("SlashOb2");
        events->Shuriken = &Recording("Shuriken");
        Frames(1);
        start = e.time.time;
    }
    void TearDown() override { g_made.clear(); }

    // Times of the hazards made so far, from the start of the test.
    std::vector<double> Times(const std::string& name) const {
        std::vector<double> out;
        for (const Made& m : g_made)
            if (m.name == name) out.push_back(m.at - start);
        return out;
    }
    int SequencesRunning() const { return events->runningSequenceCount(); }

    SpawnEventWave* events = nullptr;
    double start = 0;
};

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    // Waits end on the first frame at or after their time; frames here are 0.05 s.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.06) << "hazard " << i;
}

struct Schedule {
    const char* label;
    std::function<void(SpawnEventWave&)> begin;
    const char* made;
    float watch;  // seconds watched
    std::vector<double> times;
    bool chickens = false;
};

std::vector<double> Burst(double first, int count, double gap) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(first + gap * i);
    return out;
}

std::vector<double> Join(std::vector<std::vector<double>> parts) {
    std::vector<double> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

TEST_F(EventWaveTest, EachWaveMakesItsHazardsOnItsSchedule) {
    const std::vector<Schedule> schedules = {
        {"IESpawnChickenBoom(10)",
         [](SpawnEventWave& w) { w.StartCoroutine(w.IESpawnChickenBoom(10)); },
         "ChickenBoomOb",
         60,
         {0, 10, 20, 30, 40},
         true},
        {"SpawnChickenBoom2",
         [](SpawnEventWave& w) { w.SpawnChickenBoom2(); },
         "ChickenBoomOb",
         60,
         {0, 0, 10, 20, 30, 40},
         true},
        // The Axe: bursts of three without chickens, a burst every 11.5 s from 10 s on.
        {"ChickenBoomBoss(false)", [](SpawnEventWave& w) { w.ChickenBoomBoss(false); }, "ChickenBoomOb",
         34.2f, Join({Burst(10, 3, 0.5), Burst(21.5, 3, 0.5), Burst(33, 3, 0.5)}), false},
        {"ChickenBoomBoss(true)",
         [](SpawnEventWave& w) { w.ChickenBoomBoss(true); },
         "ChickenBoomOb",
         35,
         {10, 20, 30},
         true},
        {"SlashEvent", [](SpawnEventWave& w) { w.SlashEvent(); }, "SlashEzOb", 40, Burst(0, 15, 1)},
        {"ShurikenEvent", [](SpawnEventWave& w) { w.ShurikenEvent(); }, "Shuriken", 40, Burst(0, 20, 0.5)},
        // Forty slashes in pairs 0.8 s apart, the last pair 15.2 s after the first.
        {"SlashEvent2", [](SpawnEventWave& w) { w.SlashEvent2(); }, "SlashOb2", 40,
         [] {
             std::vector<double> t;
             for (int i = 0; i < 20; ++i) t.insert(t.end(), 2, 0.8 * i);
             return t;
         }()},
        // The Knight's: 15 slashes from 15 s to 29 s, the next burst from 45 s.
        {"SlashBossEz", [](SpawnEventWave& w) { w.SlashBossEz(); }, "SlashEzOb", 46,
         Join({Burst(15, 15, 1), Burst(45, 2, 1)})},
        {"SlashBoss2", [](SpawnEventWave& w) { w.SlashBoss2(); }, "SlashEzOb", 15.5f, {15}},
        {"MuaBoomOneTime", [](SpawnEventWave& w) { w.MuaBoomOneTime(); }, "MuaBoomOb", 30, {0}},
        {"MuaBom", [](SpawnEventWave& w) { w.MuaBom(); }, "MuaBoomOb", 31, {0, 10, 20, 30}},
    };
    for (const Schedule& s : schedules) {
        SCOPED_TRACE(s.label);
        events->StopAllIE();
        g_made.clear();
        start = e.time.time;
        s.begin(*events);
        Seconds(s.watch);
        ExpectTimes(Times(s.made), s.times);
        for (const Made& m : g_made) {
            EXPECT_EQ(m.name, s.made);
            if (m.name == "ChickenBoomOb") {
                EXPECT_EQ(m.chickens, s.chickens);
            }
        }
    }
}

TEST_F(EventWaveTest, HazardsAreMadeUnderThePoolsAndSwitchedOn) {
    events->ChickenBoom(false);
    events->MuaBoomOneTime();
    ASSERT_EQ(pool->poolParent->childCount() >= 2, true);
    int found = 0;
    for (engine::Transform* child : pool->poolParent->children())
        if (child->gameObject->name == "ChickenBoomOb" || child->gameObject->name == "MuaBoomOb") {
            EXPECT_TRUE(child->gameObject->activeSelf());
            ++found;
        }
    EXPECT_EQ(found, 2);
    ASSERT_EQ(g_made.size(), 2u);
    EXPECT_FALSE(g_made[0].chickens);
}

TEST_F(EventWaveTest, ABossWaveStartedAgainRestartsOnlyItsOwnKind) {
    events->ChickenBoomBoss(true);
    events->SlashBossEz();
    events->SlashBoss2();
    Seconds(5);
    events->ChickenBoomBoss(true);  // restarts from its first wait: the next bomb at 15 s
    events->SlashBoss2();           // restarts the second slash wave only
    Seconds(16);
    ExpectTimes(Times("ChickenBoomOb"), {15});
    // The first slash wave kept its clock (15 s on), the second started again at 5 s (20 s on).
    ExpectTimes(Times("SlashEzOb"), {15, 16, 17, 18, 19, 20, 20, 21, 21});
    EXPECT_EQ(SequencesRunning(), 3);
}

// Any boss's death stops every event wave, the map script's too; what is already out goes on.
TEST_F(EventWaveTest, ABossDeathStopsEveryWaveButNotTheHazardsAlreadyOut) {
    events->SlashEzOb = &content::SlashEzTemplate();
    waves->mapNum = 1;
    waves->SpawnMonsterInTime(8);  // map 2's slashes: one now, then one a second
    events->MuaBom();
    events->ChickenBoomBoss(false);
    Seconds(2.5f);
    ASSERT_EQ(SequencesRunning(), 3);

    engine::GameObject* slash = nullptr;
    for (engine::Transform* child : pool->poolParent->children())
        if (child->gameObject->name == "SlashEz") slash = child->gameObject;
    ASSERT_NE(slash, nullptr);
    engine::Transform* bullet = slash->GetComponent<SlashEvent>()->bullet;

    for (bool final : {false, true}) {
        SCOPED_TRACE(final ? "final boss" : "mini-boss");
        if (final) {
            events->MuaBom();
            events->SlashBossEz();
            ASSERT_EQ(SequencesRunning(), 2);
        }
        EnemyScriptable info;
        info.isBossFinal = final;
        auto* bossObj = e.CreateGameObject("Boss");
        auto* boss = bossObj->AddComponent<EnemyBase>();
        boss->enemyInfo = &info;
        boss->monsterType = MonsterType::Boss;
        boss->Dead(false);
        EXPECT_EQ(SequencesRunning(), 0);
        EXPECT_FALSE(events->chickenWave);
        EXPECT_FALSE(events->bombRainWave);
        boss->enemyInfo = nullptr;
    }

    const size_t made = g_made.size();
    const float z = bullet->localPosition().z;
    Seconds(5);
    EXPECT_EQ(g_made.size(), made);
    EXPECT_GT(bullet->localPosition().z, z + 10);  // the slash out on the field sweeps on
}
