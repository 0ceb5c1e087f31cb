// A boss that the timeline brings is recorded for the run's report when it arrives and when it
// dies, and a mini-boss's death moves the timeline on to the next wave.
#include "WaveFixture.h"
#include "game/content/EnemyKinds.h"
#include "game/enemies/EnemyBase.h"

using namespace wavetest;

namespace {

class BossRecordTest : public WaveFixture {};

}  // namespace

TEST_F(BossRecordTest, AMiniBossIsRecordedOnArrivalAndDeathAndItsDeathMovesTheTimelineOn) {
    Build(false);
    EnemyScriptable info = *content::EnemyKind(MonsterType::Barbarian);
    info.monsterType = MonsterType::Boss;
    engine::Template axe{"Axe", [&](engine::Transform* parent) {
                             engine::GameObject* go =
                                 e.Instantiate(*content::EnemyTemplate(MonsterType::Barbarian), parent);
                             go->name = "Axe";
                             auto* boss = go->GetComponent<EnemyBase>();
                             boss->enemyInfo = &info;
                             boss->Init();
                             return go;
                         }};
    waves->Bosses = {&axe};
    waves->timeEarnTreasue = 1e6f;
    StartAt(4);
    Seconds(2.9f);
    EXPECT_TRUE(data->bosses.empty());
    Seconds(0.2f);
    ASSERT_EQ(data->bosses.size(), 1u);
    const InGameData::BossRecord& record = data->bosses[0];
    EXPECT_EQ(record.name, "Axe");
    EXPECT_NEAR(record.arrivedAt, 3, 0.06);
    EXPECT_LT(record.diedAt, 0);
    ASSERT_NE(record.boss.Get(), nullptr);
    auto* boss = record.boss->GetComponent<EnemyBase>();

    Seconds(5);
    boss->UpdateHealth(boss->maxHealthBase + 1);
    EXPECT_DOUBLE_EQ(data->bosses[0].diedAt, e.time.time);
    EXPECT_EQ(waves->currentTime, 4);
    // One real second later the timeline moves on, and the bar with it.
    Seconds(1.1f);
    EXPECT_EQ(waves->currentTime, 5);
    EXPECT_FALSE(timeline->TimeCount);
    // Later hits and a second death report change nothing.
    data->BossDied(boss->gameObject);
    EXPECT_EQ(data->bosses.size(), 1u);
    EXPECT_LT(data->bosses[0].diedAt, e.time.time);
}
