/*
 * Checks how the wave controller behaves over time: what a wave's start lays out, when the next
 * wave follows, how spawners respect their caps and the field limit, and how the blast, chests and
 * formations work. Most tests build the world with the timeline off and then start one wave,
 * spawner or event themselves. Enemies are bare objects except where health or facing matters.
 * Expected times follow from the step size and the spawners' quarter-second rhythm, so a change to
 * either moves the counts.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "WaveFixture.h"
#include "engine/core/Log.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/GemXp.h"

using namespace game;
using wavetest::WaveFixture;

namespace {

class WaveTimelineTest : public WaveFixture {};

// Distance on the ground, ignoring height, because the gems lie at 0.5.
float Flat(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

TEST_F(WaveTimelineTest, StartLaysTheGemRingAndStartsWaveZeroWithTheBordersDown) {
    Build(true);
    // The gem template and the borders have to be in place before the first frame, when the
    // controller lays the ring and lowers the borders.
    waves->Gem = &content::GemXpTemplate();
    engine::GameObject* border = e.CreateGameObject("BorderMap1");
    waves->Borders = {border};
    Frames(1);
    std::vector<GemXp*> gems;
    for (engine::Transform* t : pool->poolParent->children())
        if (auto* gem = t->gameObject->GetComponent<GemXp>()) gems.push_back(gem);
    ASSERT_EQ(gems.size(), 18u);
    EXPECT_EQ(waves->ItemList.size(), 18u);
    for (GemXp* gem : gems) {
        const engine::Vec3 p = gem->transform()->position();
        const float d = Flat(p, engine::Vec3(0));
        // Each gem lies a whole number of units out, from 5 to 8.
        EXPECT_NEAR(d, std::round(d), 1e-3f);
        EXPECT_GE(d, 5 - 1e-3f);
        EXPECT_LE(d, 8 + 1e-3f);
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        // On one of the eighteen headings, 20 degrees apart.
        const float heading = std::atan2(p.x, p.z) * engine::math::kRad2Deg;
        EXPECT_NEAR(std::remainder(heading, 20.0f), 0, 1e-2f);
    }
    EXPECT_FALSE(border->activeSelf());
    EXPECT_EQ(waves->currentTime, 0);
    EXPECT_FLOAT_EQ(waves->TimeDelaySpawn, 60);
    EXPECT_EQ(Counted(MonsterType::Persian), 1);  // wave 0's spawner places its first at once
}

TEST_F(WaveTimelineTest, WavesDropMeatFromWaveOneAndMagnetsEveryThirdWaveAndBossWavesFreezeTheBar) {
    Build(false);
    struct Case {
        int wave;
        int meat, magnets;
        bool boss;
    };
    // Waves 3 and 9 show the magnet rule and wave 0 its exception; 4 and 9 are the boss waves.
    // Wave 9 is both, so the two rules must not exclude each other.
    const Case cases[] = {{0, 0, 0, false}, {1, 1, 0, false}, {3, 1, 1, false}, {4, 1, 0, true}, {9, 1, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        ClearField();
        // Every flag starts opposite to what a boss wave sets, and the bar object opposite to what
        // each case expects, so a wave that left them alone would fail.
        timeline->TimeCount = false;
        timeline->IsBossTime = false;
        timeline->TimeLineObj->SetActive(c.boss);  // each kind of wave should flip it
        StartAt(c.wave);
        EXPECT_EQ(ActiveItems("Meat"), c.meat);
        EXPECT_EQ(ActiveItems("Magnet"), c.magnets);
        for (const char* tag : {"Meat", "Magnet"})
            for (const auto& r : pool->poolItemDictionary[tag]) {
                if (!r->activeSelf()) continue;
                EXPECT_FLOAT_EQ(r->transform.position().y, 1);
            }
        EXPECT_EQ(timeline->TimeCount, c.boss);
        EXPECT_EQ(timeline->IsBossTime, c.boss);
        EXPECT_EQ(timeline->TimeLineObj->activeSelf(), !c.boss);
        // A regular wave lasts 60 s; the 999 s delay keeps a boss wave from running out before its
        // boss dies.
        EXPECT_FLOAT_EQ(waves->TimeDelaySpawn, c.boss ? 999 : 60);
    }
}

TEST_F(WaveTimelineTest, ABossWaveWithoutItsBossHoldsUntilAMiniBossDiesThenTheNextWavePlays) {
    Build(false);
    waves->timeEarnTreasue = 1e6f;  // no chest of the timer's in the way
    engine::LogCapture log;
    StartAt(4);
    // Twice the length of a regular wave, and still the boss wave holds.
    Seconds(120, 0.25f);
    EXPECT_EQ(waves->currentTime, 4);
    EXPECT_TRUE(log.Contains("no boss template named Axe"));
    EXPECT_TRUE(timeline->TimeCount);
    EXPECT_TRUE(waves->EnemyList.empty());  // a boss wave starts no spawners

    // The next wave comes one real second after the death, even in a pause.
    e.time.timeScale = 0;
    // The death starts a one-second wait on real time: 0.9 s later wave 4 still stands, at 1.1 s
    // wave 5 has begun.
    waves->MiniBossDie();
    Seconds(0.9f);
    EXPECT_EQ(waves->currentTime, 4);
    Seconds(0.2f);
    EXPECT_EQ(waves->currentTime, 5);
    EXPECT_FALSE(timeline->TimeCount);
    EXPECT_FLOAT_EQ(waves->TimeDelaySpawn, 60);
    EXPECT_EQ(ActiveItems("Meat"), 3);  // the boss wave's, wave 5's and the one beside the character
    // The timer's chest was put out of reach above, so this one comes from the boss's death.
    EXPECT_EQ(ActiveItems("Treasure"), 1);
    EXPECT_EQ(Counted(MonsterType::Persian), 1);  // wave 5's spawners are running

    e.time.timeScale = 1;
    Seconds(60.1f, 0.25f);
    EXPECT_EQ(waves->currentTime, 6);
}

TEST_F(WaveTimelineTest, ASpawnerPastItsCapAfterACircleChecksOnlyEveryHalfSecond) {
    Build(false);
    waves->SpawnMonsterInTime(1);  // map 1: Persian 15, Chicken 10, then a circle of 12 chickens
    // The spawner's first plus the circle's 12 makes 13, already past the cap of 10, so this
    // spawner has nothing to add.
    EXPECT_EQ(Counted(MonsterType::Chicken), 13);
    EXPECT_EQ(Counted(MonsterType::Persian), 1);
    Seconds(3.3f);
    EXPECT_EQ(Counted(MonsterType::Chicken), 13);
    // One at the start and one at each quarter second from 0.25 to 3.25 s: 1 + 13 = 14.
    EXPECT_EQ(Counted(MonsterType::Persian), 14);

    // Four chickens die at 3.3 s; the spawner's checks fall at 3.25 s, 3.75 s, ...
    auto& chickens = *waves->dictMonsterSpawn[MonsterType::Chicken];
    for (int i = 0; i < 4; ++i) chickens[static_cast<size_t>(i)]->gameObject->SetActive(false);
    // Switching a chicken off does not shorten the list; this call drops the inactive ones, 13 - 4
    // = 9.
    waves->CheckTotalEnemy(MonsterType::Chicken);
    EXPECT_EQ(Counted(MonsterType::Chicken), 9);
    // At 3.6 s the count is still 9. A quarter-second check would have refilled it at 3.5 s, so
    // this tells the slower rhythm apart; the check at 3.75 s then brings it back to the cap.
    Seconds(0.3f);
    EXPECT_EQ(Counted(MonsterType::Chicken), 9);
    Seconds(0.25f);
    EXPECT_EQ(Counted(MonsterType::Chicken), 10);
    Seconds(2);
    EXPECT_EQ(Counted(MonsterType::Chicken), 10);
}

TEST_F(WaveTimelineTest, AFullFieldStopsCountedKindsButNotTheFirstOfAKind) {
    Build(false);
    std::vector<engine::GameObject*> crowd;
    // One more than the field's limit of 50. Being listed is enough to count, so bare objects will
    // do.
    for (int i = 0; i < 51; ++i) {
        crowd.push_back(e.CreateGameObject("Listed"));
        waves->AddEnemyToList(&crowd.back()->transform);
    }
    // Persian is already a counted kind and gets nothing on a full field, while Thief has no entry
    // yet and is allowed its first.
    auto persians = std::make_shared<WaveController::EnemyListType>();
    persians->emplace_back(&crowd[0]->transform);
    waves->AddDict(MonsterType::Persian, persians);

    waves->StartCoroutine(waves->IESpawnMonster(MonsterType::Persian, 15));
    waves->StartCoroutine(waves->IESpawnMonster(MonsterType::Thief, 12));
    Seconds(2);
    EXPECT_EQ(Counted(MonsterType::Persian), 1);
    EXPECT_EQ(Counted(MonsterType::Thief), 1);

    // The blast empties the map: each spawner places one more and puts its own list back.
    waves->NurClearBoom();
    EXPECT_TRUE(waves->dictMonsterSpawn.empty());
    Seconds(2);
    // The blast leaves the 51 entries listed, so the field is full again once a kind is back in
    // the dictionary. Thief's own list goes from 1 to 2; Persian ends at 1 because the list added
    // by hand is not the one its spawner puts back.
    EXPECT_EQ(Counted(MonsterType::Persian), 1);
    EXPECT_EQ(Counted(MonsterType::Thief), 2);
}

TEST_F(WaveTimelineTest, TheBlastDoesNothingOnAnEmptyFieldAndOtherwiseKillsWithoutCountingKills) {
    Build(false, {MonsterType::Persian});
    // An empty entry as a witness: a blast that ran would have cleared the dictionary, so a size
    // of 1 shows that it stopped early.
    waves->AddDict(MonsterType::Persian, std::make_shared<WaveController::EnemyListType>());
    waves->NurClearBoom();
    EXPECT_EQ(waves->dictMonsterSpawn.size(), 1u);
    EXPECT_EQ(ActiveEffects("NuclearBomb"), 0);

    waves->StartCoroutine(waves->IESpawnMonster(MonsterType::Persian, 3));
    Seconds(1);
    ASSERT_EQ(Counted(MonsterType::Persian), 3);
    // Remembered before the blast; pooled enemies are switched off, not destroyed, so the pointers
    // can still be read.
    std::vector<engine::Transform*> listed;
    for (auto& r : waves->EnemyList) listed.push_back(r.Get());
    waves->NurClearBoom();
    for (engine::Transform* t : listed) EXPECT_FALSE(t->gameObject->activeSelf());
    EXPECT_EQ(data->totalKilled, 0);
    EXPECT_EQ(waves->EnemyList.size(), listed.size());  // the character's search drops them later
    EXPECT_EQ(ActiveEffects("NuclearBomb"), 7);
}

TEST_F(WaveTimelineTest, TheChestTimerRunsThroughBossWavesAndStandsStillInPauses) {
    Build(false);
    StartAt(4);
    Seconds(60, 0.25f);
    e.time.timeScale = 0;
    Seconds(60, 0.25f);
    e.time.timeScale = 1;
    // Only unpaused time counts: 60 + 29.5 = 89.5 s gives no chest and one more second does. Had
    // the pause counted, the timer would have passed 90 s long before.
    Seconds(29.5f, 0.25f);
    EXPECT_EQ(ActiveItems("Treasure"), 0);
    Seconds(1, 0.25f);
    ASSERT_EQ(ActiveItems("Treasure"), 1);
    EXPECT_GE(waves->timeEarnTreasue, 120);
    EXPECT_LE(waves->timeEarnTreasue, 159);

    // Later in the run the chests come sooner.
    waves->currentTime = 8;
    // Moves the timer up to its goal so the next frame earns a chest. The first is still lying
    // there, which makes two, and the new goal is drawn from the shorter range.
    waves->timespawnTreasue = waves->timeEarnTreasue;
    Frames(1);
    EXPECT_EQ(ActiveItems("Treasure"), 2);
    EXPECT_GE(waves->timeEarnTreasue, 90);
    EXPECT_LE(waves->timeEarnTreasue, 119);
}

TEST_F(WaveTimelineTest, ALineEventSendsItsSecondRowTenSecondsLaterAcrossABossWave) {
    Build(false, {MonsterType::Farmer});
    // The wave number sets the formation's strength: wave 6 is three past the third, so health is
    // 1 + 3 * 0.2 = 1.6 times the base.
    waves->currentTime = 6;
    waves->StartCoroutine(waves->IEEventSpawnLine(MonsterType::Farmer));
    ASSERT_EQ(Counted(MonsterType::Farmer), 12);
    const auto& first = *waves->dictMonsterSpawn[MonsterType::Farmer];
    for (int i = 0; i < 12; ++i) {
        const engine::Transform* t = first[static_cast<size_t>(i)].Get();
        // The row runs from x = -12 to x = 10 in steps of 2. It is read before any frame, as these
        // real farmers walk off once time passes.
        EXPECT_NEAR(t->position().x, 2 * i - 12, 1e-3f);
        EXPECT_NEAR(t->position().z, 20, 1e-3f);
        EXPECT_LT(t->forward().z, -0.4f);  // facing the character at the origin
        // Formations grow with the waves: +20 % of the base per wave past the third.
        const auto* enemy = t->gameObject->GetComponent<EnemyBase>();
        EXPECT_FLOAT_EQ(enemy->maxHealthBase, enemy->enemyInfo->maxHealthBase * 1.6f);
    }

    Seconds(5);
    waves->SpawnMonsterInTime(4);
    // Ends at about 9.9 s, just short of the second row. From there small steps stop on the frame
    // it appears, before its farmers have moved more than the 0.3 allowed below.
    Seconds(4.9f, 0.02f);
    EXPECT_EQ(Counted(MonsterType::Farmer), 12);
    while (Counted(MonsterType::Farmer) < 24 && e.time.time < 10.5) Frames(1, 0.02f);
    ASSERT_EQ(Counted(MonsterType::Farmer), 24);
    const auto& rows = *waves->dictMonsterSpawn[MonsterType::Farmer];
    for (int i = 0; i < 12; ++i) {
        // The second row fills entries 12 to 23 and comes from the +x side, so x is fixed at 20
        // and z takes the spacing.
        const engine::Vec3 p = rows[static_cast<size_t>(12 + i)]->position();
        EXPECT_NEAR(p.x, 20, 0.3f);
        EXPECT_NEAR(p.z, 2 * i - 12, 0.3f);
    }
}

TEST_F(WaveTimelineTest, ACircleSurroundsTheCharacterWithinTheArena) {
    Build(false);
    // Close enough to the edge that part of the circle falls outside: the first spot would be at z
    // = 70 + 20 = 90, beyond the 85 passed to ClamPosSpawn. The expected spots go through the same
    // helper.
    target->SetPosition({10, 0, 70});
    waves->EventSpawnCircle(MonsterType::Barbarian, 20, 12);
    ASSERT_EQ(Counted(MonsterType::Barbarian), 12);
    const auto& ring = *waves->dictMonsterSpawn[MonsterType::Barbarian];
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(30 * i) * engine::math::kDeg2Rad;
        const engine::Vec3 want = WaveController::ClamPosSpawn(10 + 20 * std::sin(a), 0, 70 + 20 * std::cos(a), 85);
        const engine::Vec3 got = ring[static_cast<size_t>(i)]->position();
        EXPECT_NEAR(got.x, want.x, 1e-3f) << i;
        EXPECT_NEAR(got.z, want.z, 1e-3f) << i;
        EXPECT_FLOAT_EQ(got.y, 0);
    }
    EXPECT_EQ(waves->EnemyList.size(), 12u);
}
