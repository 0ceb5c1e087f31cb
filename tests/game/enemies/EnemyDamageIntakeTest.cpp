/*
 * Sends hits and blasts into spawned enemies and reads back what each one leaves: health, shown
 * numbers, gems, the kill count and the flash. Hits go in through UpdateHealth or, one step
 * further out, through the body collider's TakeDamage; blasts go through the wave controller's
 * enemy list, so only listed enemies take part. The tests step one frame after spawning before
 * they hit, and waits are counted in engine steps, not wall-clock time. The pickup roll table
 * needs no arena and is checked as a plain function.
 */
#include <cmath>

#include "EnemyFixture.h"
#include "engine/core/Log.h"

using namespace enemytest;

namespace {

class EnemyDamageIntakeTest : public EnemyFixture {};

// Compares the material now on the body with the enemy's mTakeDamage. An enemy without a skinned
// mesh counts as not flashing.
bool Flashing(const EnemyBase* enemy) {
    return enemy->skinnedMeshBody && enemy->skinnedMeshBody->material == enemy->mTakeDamage;
}

}  // namespace

TEST_F(EnemyDamageIntakeTest, KillingHitRunsDeathOnceAndLaterHitsStillShowAndFlash) {
    EnemyBase* enemy = Spawn(MonsterType::Persian, Vec3(3, 0, 0));
    Frames(1);
    // Set below the hit so that one hit of 25 kills: 10 - 25 leaves -15, which also shows that
    // health is not held at zero.
    enemy->currentHealth = 10;

    enemy->UpdateHealth(25);
    EXPECT_FLOAT_EQ(enemy->currentHealth, -15);
    EXPECT_TRUE(enemy->isDead);
    EXPECT_EQ(ShownNumbers("DamageText"), std::vector<std::string>{"25"});
    EXPECT_EQ(data->totalKilled, 1);
    EXPECT_EQ(GemCount(), 1);
    EXPECT_TRUE(waves->EnemyList.empty());
    EXPECT_FALSE(Flashing(enemy));  // the killing hit shows its number only

    // The body still lies on the field, so a second hit takes health from -15 to -40 and adds a
    // number. The kill count and the gems must stay at one, or every hit on a body would pay out
    // again.
    enemy->UpdateHealth(25);
    EXPECT_FLOAT_EQ(enemy->currentHealth, -40);
    EXPECT_EQ(ShownNumbers("DamageText"), (std::vector<std::string>{"25", "25"}));
    EXPECT_TRUE(Flashing(enemy));
    EXPECT_EQ(data->totalKilled, 1);
    EXPECT_EQ(GemCount(), 1);
    // Ten steps, by which time the hit material must be off the body again.
    Seconds(0.2f);
    EXPECT_FALSE(Flashing(enemy));
}

TEST_F(EnemyDamageIntakeTest, ShieldIgnoresEveryHit) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, Vec3(3, 0, 0));
    Frames(1);
    enemy->IsShieldOn = true;
    enemy->UpdateHealth(1000);
    // Full health alone would not tell a blocked hit from one that is undone, so the absence of a
    // number and of a flash is checked as well.
    EXPECT_FLOAT_EQ(enemy->currentHealth, enemy->maxHealthBase);
    EXPECT_FALSE(enemy->isDead);
    EXPECT_EQ(ActiveCount("DamageText") + ActiveCount("DamageCritsText"), 0);
    EXPECT_FALSE(Flashing(enemy));
}

TEST_F(EnemyDamageIntakeTest, SkillHitNumberStyleFollowsTheCritFlag) {
    EnemyBase* enemy = Spawn(MonsterType::Miner, Vec3(3, 0, 0));
    Frames(1);
    auto* body = enemy->GetComponent<EnemyBodyCollider>();
    // The flag is read when the hit lands, so it is set before each TakeDamage and picks which of
    // the two number pools shows the text.
    body->IsCrits = true;
    body->TakeDamage(137);
    EXPECT_EQ(ShownNumbers("DamageCritsText"), std::vector<std::string>{"137"});
    EXPECT_TRUE(ShownNumbers("DamageText").empty());
    body->IsCrits = false;
    body->TakeDamage(12.5f);
    EXPECT_EQ(ShownNumbers("DamageText"), std::vector<std::string>{"12.5"});
    // Both hits count at face value, 137 + 12.5 = 149.5: the crit flag changes the style of the
    // number, not the damage.
    EXPECT_FLOAT_EQ(enemy->currentHealth, enemy->maxHealthBase - 149.5f);
}

TEST(EnemyPickupRollTest, RollTableEdges) {
    struct Case {
        float roll;
        const char* tag;
    };
    // Each band includes its upper edge: 10 still gives Coin10 while 10.001 gives Coin100, and 26
    // is the last roll that gives anything. Rolls above it return null, which callers must expect.
    const Case cases[] = {{0, "Coin10"},        {10, "Coin10"},        {10.001f, "Coin100"}, {20, "Coin100"},
                          {20.5f, "Magnet"},    {23, "Magnet"},        {24, "nuclearBomb"},  {25, "nuclearBomb"},
                          {25.5f, "Meat"},      {26, "Meat"},          {26.001f, nullptr},   {1000, nullptr}};
    for (const Case& c : cases) {
        const char* got = EnemyBase::PickupForRoll(c.roll);
        if (c.tag)
            EXPECT_STREQ(got, c.tag) << "roll " << c.roll;
        else
            EXPECT_EQ(got, nullptr) << "roll " << c.roll;
    }
}

// A final boss is an enemy whose asset says Boss and final; its death wins the run, except when
// the run is already over.
TEST_F(EnemyDamageIntakeTest, FinalBossDeathWinsOnlyWhileTheRunIsOn) {
    // A copy, so that the boss settings do not change the asset that EnemyKind hands out to other
    // Barbarians.
    EnemyScriptable bossInfo = *content::EnemyKind(MonsterType::Barbarian);
    bossInfo.monsterType = MonsterType::Boss;
    bossInfo.isBossFinal = true;
    struct Case {
        GameState state;
        bool wins;
    };
    for (Case c : {Case{GameState::GameOver, false}, Case{GameState::Playing, true}}) {
        SCOPED_TRACE(c.wins ? "playing" : "game over");
        EnemyBase* boss = Spawn(MonsterType::Barbarian, Vec3(4, 0, 0));
        boss->enemyInfo = &bossInfo;
        // Init follows the swap so that the enemy takes its values from the boss asset and not
        // from the one its template was built with.
        boss->Init();
        EnemyBase* minion = Spawn(MonsterType::Persian, Vec3(-4, 0, 0));
        Frames(1);
        // Gems are compared as a difference, so that a pass does not depend on what an earlier one
        // left under the spawn parent.
        const int gems = GemCount();
        GameManager::gameState = c.state;
        engine::LogCapture log;

        boss->UpdateHealth(boss->maxHealthBase + 1);
        EXPECT_TRUE(boss->isDead);
        EXPECT_EQ(GemCount() - gems, c.wins ? 2 : 0);  // the boss's gem and the blasted minion's
        // Winning also blasts the rest of the field, which is why the minion goes down with the
        // boss. With the run already over, neither of them drops anything and the minion stays.
        EXPECT_EQ(minion->gameObject->activeSelf(), !c.wins);
        EXPECT_EQ(log.Contains("SpawnCoinPhysicEndGame"), c.wins);
        // A boss always lies 2 s; at the end of a run it is left standing for the pools' clean-up.
        Seconds(2.1f);
        EXPECT_EQ(boss->gameObject->activeSelf(), !c.wins);
        // The game state is static and the arena is shared by both passes. Enemies left listed or
        // active would be caught in the next pass's blast and spoil its gem count.
        GameManager::gameState = GameState::Playing;
        waves->EnemyList.clear();
        boss->gameObject->SetActive(false);
        minion->gameObject->SetActive(false);
    }
}

TEST_F(EnemyDamageIntakeTest, ChickenVanishesAtOnceAndAFarmerLiesTwoRealSeconds) {
    EnemyBase* chicken = Spawn(MonsterType::Chicken, Vec3(3, 0, 0));
    EnemyBase* farmer = Spawn(MonsterType::Farmer, Vec3(-3, 0, 0));
    Frames(1);

    // Damage equal to the maximum brings health to exactly zero, and zero is already a death.
    chicken->GetComponent<EnemyBodyCollider>()->TakeDamage(chicken->maxHealthBase);
    EXPECT_FALSE(chicken->gameObject->activeSelf());
    EXPECT_EQ(ActiveCount("DieChicken"), 1);
    EXPECT_EQ(ActiveCount("Die"), 1);

    farmer->GetComponent<EnemyBodyCollider>()->TakeDamage(farmer->maxHealthBase);
    EXPECT_TRUE(farmer->gameObject->activeSelf());
    EXPECT_FALSE(farmer->cCollider->enabled());  // collapsed: skills no longer find it
    // The wait is real time: a pause does not hold the body on the field.
    e.time.timeScale = 0;
    // The two waits close in on the 2 s from both sides: after 1.9 s the body is still there,
    // after 2.1 s it is gone, all with the time scale at zero.
    Seconds(1.9f);
    EXPECT_TRUE(farmer->gameObject->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(farmer->gameObject->activeSelf());
    // A running total: the chicken's effect is still active, and the farmer adds the second.
    EXPECT_EQ(ActiveCount("Die"), 2);
}

TEST_F(EnemyDamageIntakeTest, NuclearBlastKillsListedNonBossesWithoutCountingThem) {
    EnemyScriptable bossInfo = *content::EnemyKind(MonsterType::Brawler);
    bossInfo.monsterType = MonsterType::Boss;
    EnemyBase* boss = Spawn(MonsterType::Brawler, Vec3(0, 0, 6));
    boss->enemyInfo = &bossInfo;
    boss->Init();
    EnemyBase* a = Spawn(MonsterType::Thief, Vec3(5, 0, 0));
    EnemyBase* b = Spawn(MonsterType::Chicken, Vec3(-5, 0, 0));
    // An entry with an empty list, so that the blast has something to clear from dictMonsterSpawn.
    waves->AddDict(MonsterType::Thief, std::make_shared<WaveController::EnemyListType>());
    Frames(1);

    waves->NurClearBoom();
    EXPECT_FALSE(a->gameObject->activeSelf());
    EXPECT_FALSE(b->gameObject->activeSelf());
    EXPECT_TRUE(boss->gameObject->activeSelf());
    // Unlike a killing hit, a blast leaves the kill count alone, yet it still drops a gem for the
    // thief and for the chicken. The boss survives and drops none.
    EXPECT_EQ(data->totalKilled, 0);
    EXPECT_EQ(GemCount(), 2);
    EXPECT_TRUE(waves->dictMonsterSpawn.empty());
    EXPECT_EQ(ActiveCount("NuclearBomb"), 7);

    // A body already down, listed again from an earlier outing, drops nothing a second time and
    // lies out its own wait.
    EnemyBase* fallen = Spawn(MonsterType::Persian, Vec3(0, 0, -5));
    Frames(1);
    fallen->GetComponent<EnemyBodyCollider>()->TakeDamage(fallen->maxHealthBase);
    // A death by a hit takes the enemy off the list, so it has to be listed again for the blast to
    // meet it.
    waves->AddEnemyToList(fallen->transform());
    // Taken after the fall, so it already includes this body's own gem; the blast must add nothing
    // to it.
    const int gems = GemCount();
    waves->NurClearBoom();
    EXPECT_EQ(GemCount(), gems);
    EXPECT_TRUE(fallen->gameObject->activeSelf());
    Seconds(2.1f);
    EXPECT_FALSE(fallen->gameObject->activeSelf());

    // With nobody listed the blast shows nothing at all.
    waves->EnemyList.clear();
    // Switches off the effects of the earlier blasts, so that the count below can only come from
    // the next call.
    for (auto& r : pool->poolFxDictionary["NuclearBomb"]) r->SetActive(false);
    waves->NurClearBoom();
    EXPECT_EQ(ActiveCount("NuclearBomb"), 0);
}

TEST_F(EnemyDamageIntakeTest, TimedSpeedChangesLatestCallWins) {
    EnemyBase* enemy = Spawn(MonsterType::Farmer, Vec3(5, 0, 0));
    Frames(1);
    const float base = enemy->movementSpeedBase;
    // The first argument is a share of the base speed and the second a time in seconds: -0.3 gives
    // 0.7 of the base for 4 s.
    enemy->UpdateSpeed(-0.3f, 4);
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, base * 0.7f);
    Seconds(1);
    // Repeating the slow neither deepens it nor keeps the old end time. It now ends 5 s after the
    // first call, so it still holds at 4.5 s and is gone at 5.1 s.
    enemy->UpdateSpeed(-0.3f, 4);
    Seconds(3.5f);  // 4.5 s after the first call
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, base * 0.7f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, base);
    // A dash replaces a slow rather than stacking with it.
    enemy->UpdateSpeed(-0.3f, 4);
    enemy->UpdateSpeed(2, 1);
    // 1 + 2 gives three times the base; stacked on the slow it would be 2.7 times.
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, base * 3);
    // Past the dash's 1 s but well inside the 4 s of the slow it replaced, so a return to the base
    // speed shows that the slow does not come back.
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(enemy->currentMovementSpeed, base);
}

TEST_F(EnemyDamageIntakeTest, StoppedEnemiesStayUpAndOthersComeBackToTheGround) {
    EnemyBase* loose = Spawn(MonsterType::Persian, Vec3(6, 0, 0));
    EnemyBase* held = Spawn(MonsterType::Persian, Vec3(-6, 0, 0));
    Frames(1);
    held->enemyController->Stop(true);
    // Both are lifted by the same 0.8, so the stop is the only difference between them. One step
    // is enough to bring the loose one down.
    for (EnemyBase* enemy : {loose, held}) enemy->transform()->SetPosition(enemy->transform()->position() + Vec3(0, 0.8f, 0));
    Frames(1);
    EXPECT_NEAR(loose->transform()->position().y, 0, 1e-4f);
    EXPECT_NEAR(held->transform()->position().y, 0.8f, 1e-4f);
}
