#include <cmath>
#include <glm/geometric.hpp>
#include <set>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/content/BossTemplates.h"
#include "game/content/Map3BossSkills.h"
#include "game/core/CameraFollowTarget.h"
#include "game/enemies/AnimSkillMonk.h"
#include "game/enemies/AnimSkillSameraiMaster.h"
#include "game/enemies/EnemySkillDamage.h"
#include "game/enemies/GroundWarning.h"
#include "game/enemies/Monk.h"
#include "game/enemies/NinjaMaster.h"
#include "game/enemies/SamuraiMaster.h"
#include "game/enemies/SkillDapGay.h"
#include "game/enemies/SkillDuongChemDoc.h"
#include "game/enemies/SkillQuanhNguoi.h"
#include "game/skills/SkillPools.h"
#include "game/ui/UIGamePlay.h"

using namespace enemytest;

namespace {

enum BossIndex { kMonk = 0, kSamurai = 1, kNinja = 2 };

// The three bosses of map 3 one at a time, facing a real character that cannot die or dodge and
// never moves by itself; the skill pools hold the ring's shurikens.
class Map3BossTest : public EnemyFixture {
protected:
    Map3BossTest() : EnemyFixture({}, true) {
        engine::Engine::ConstructionScope scope(e);
        skillPools = e.CreateGameObject("SkillPools")->AddComponent<SkillPools>();
        skillPools->Pools = {content::ShurikenEnemyPoolRecord()};
        for (const auto& r : content::PlayerItemRecords()) pool->ItemsPools.push_back(r);
    }

    template <class Boss>
    Boss* SpawnBoss(BossIndex index, const Vec3& at) {
        GameObject* go = e.Instantiate(*content::Map3BossTemplates()[index]);
        go->transform.SetPosition(at);
        waves->AddEnemyToList(&go->transform);
        Frames(1);
        return go->GetComponent<Boss>();
    }

    // The character's body, which the bosses aim at.
    Vec3 Target() const { return gc->currentCharacter->position(); }
    void PlaceCharacter(const Vec3& p) { gc->currentCharacter->SetPosition(p); }
    void Tough() {
        Frames(1);  // after the character's own start, which sets its health
        character->currentMaxHealth = character->currentHealth = 100000;
        character->Dodge = 0;
    }
    float Lost(float before) const { return before - character->currentHealth; }

    static engine::Animator* AnimatorOf(EnemyBase* boss) {
        return boss->GetComponent<EnemyAnimator>()->animator;
    }
    // Holds a boss where it stands: its cycle runs, the chase does not move it.
    static void Hold(EnemyBase* boss) { boss->currentMovementSpeed = boss->movementSpeedBase = 0; }
    float Yaw(EnemyBase* boss) const { return boss->transform()->eulerAngles().y; }

    SkillPools* skillPools = nullptr;
};

}  // namespace

TEST_F(Map3BossTest, TemplatesAreNamedAfterTheirBossesInArrivalOrderAndOnlyTheLastIsFinal) {
    const auto list = content::Map3BossTemplates();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name, "Monk");
    EXPECT_EQ(list[1]->name, "SamuraiMaster");
    EXPECT_EQ(list[2]->name, "NinjaMaster");
    const char* names[] = {"Monk", "SamuraiMaster", "NinjaMaster"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        GameObject* go = e.Instantiate(*list[static_cast<size_t>(i)]);
        auto* boss = go->GetComponent<EnemyBase>();
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->enemyInfo, nullptr);
        EXPECT_EQ(boss->monsterType, MonsterType::Boss);
        EXPECT_EQ(boss->enemyInfo->isBossFinal, i == 2);
        EXPECT_NE(boss->skinnedMeshBody, nullptr);
        go->SetActive(false);
    }
}

// ---- the Monk ----------------------------------------------------------------------------------

TEST_F(Map3BossTest, MonkStrikesWithinFiveBeforeHeLeapsAndLeapsOnlyWithinThirteen) {
    struct Case {
        float distance;
        bool strikes, leaps;
    };
    for (Case c : {Case{3, true, false}, Case{9, false, true}, Case{16, false, false}}) {
        SCOPED_TRACE(c.distance);
        Monk* monk = SpawnBoss<Monk>(kMonk, Target() + Vec3(0, 0, c.distance));
        Hold(monk);
        // Both attacks are ready at once.
        monk->cooldownDapgay = monk->jumpCooldown = 0.001f;
        Frames(1);
        EXPECT_EQ(
            AnimatorOf(monk)->IsTriggerSet(Monk::kStrikeTrigger) || AnimatorOf(monk)->IsInState("Attaking"),
            c.strikes);
        EXPECT_EQ(monk->isSkilling, c.leaps);
        if (c.strikes) {
            EXPECT_FLOAT_EQ(monk->cooldownDapgay, 3);
            EXPECT_NEAR(monk->jumpCooldown, 3, 0.05f);  // the strike pushes the leap back
            EXPECT_TRUE(monk->fxLineTuHinhNon->isPlaying());
        }
        if (c.leaps) {
            EXPECT_FLOAT_EQ(monk->jumpCooldown, 15);
            EXPECT_FLOAT_EQ(monk->cooldownDapgay, 3);
            EXPECT_TRUE(monk->fxLine->isPlaying());
            EXPECT_TRUE(monk->enemyController->isStop);
        }
        monk->gameObject->SetActive(false);
    }
}

TEST_F(Map3BossTest, MonkLeapSlidesStraightAheadUntilTheClipsEndEvent) {
    Tough();
    Monk* monk = SpawnBoss<Monk>(kMonk, Target() + Vec3(0, 0, 9));
    const float speed = monk->movementSpeedBase;
    // Each enemy's clips play a little faster or slower, as drawn when it comes out; this one's
    // play at their own speed, so the slide's length can be read off the clip.
    for (engine::Animator* a : monk->gameObject->GetComponentsInChildren<engine::Animator>(true)) a->speed = 1;
    monk->cooldownDapgay = 100;
    monk->jumpCooldown = 0.001f;
    Frames(1);
    ASSERT_TRUE(monk->isSkilling);
    const Vec3 start = monk->transform()->position();
    const Vec3 heading = monk->transform()->forward();
    // The character steps aside: he does not turn after it.
    PlaceCharacter(Target() + Vec3(6, 0, 0));
    auto* wave = monk->SkillQuankNguoi;
    CameraFollowTarget* rig = nullptr;
    {
        engine::Engine::ConstructionScope scope(e);
        rig = e.CreateGameObject("CameraRig")->AddComponent<CameraFollowTarget>();
    }
    gc->mainCamera = rig;
    rig->shakeAmount = 0;
    float slid = 0;
    bool waveSeen = false, shook = false;
    int steps = 0;
    while (monk->isSkilling && steps < 200) {
        Frames(1);
        ++steps;
        const Vec3 moved = monk->transform()->position() - start;
        // Along the heading only, and never backwards.
        EXPECT_NEAR(glm::length(moved - heading * glm::dot(moved, heading)), 0, 0.05f);
        EXPECT_GE(glm::dot(moved, heading), slid - 0.001f);
        slid = glm::dot(moved, heading);
        // The landing shakes the camera, as every boss's impact does.
        if (wave->gameObject->activeSelf() && !waveSeen)
            shook = rig->shakeAmount == 0.7f && rig->shakeDuration > 0;
        waveSeen = waveSeen || wave->gameObject->activeSelf();
    }
    EXPECT_TRUE(shook);
    EXPECT_FALSE(monk->isSkilling);
    EXPECT_TRUE(waveSeen);
    EXPECT_FALSE(wave->gameObject->activeSelf());
    EXPECT_FALSE(monk->enemyController->isStop);
    EXPECT_GT(glm::dot(monk->transform()->forward(), heading), 0.999f);
    // 1.2 s at base speed, then three times it for the clip's first second, and the rest of the
    // clip at base speed again: 1.2 + 3 x 0.75 seconds' worth.
    EXPECT_NEAR(slid, speed * (Monk::kLeapWindUp + 3 * 0.75f), speed * 0.1f);
    // Once it is over he chases again.
    const Vec3 before = monk->transform()->position();
    Frames(10);
    EXPECT_GT(glm::distance(before, monk->transform()->position()), 0.1f);
}

TEST_F(Map3BossTest, MonkKilledDuringTheLeapsWindUpKeepsItsFlagsAndNeverLands) {
    Monk* monk = SpawnBoss<Monk>(kMonk, Target() + Vec3(0, 0, 9));
    monk->cooldownDapgay = 100;
    monk->jumpCooldown = 0.001f;
    Frames(1);
    ASSERT_TRUE(monk->isSkilling);
    Seconds(0.5f);
    monk->UpdateHealth(monk->currentHealth + 1);
    ASSERT_TRUE(monk->isDead);
    const Vec3 at = monk->transform()->position();
    Seconds(1.5f);
    EXPECT_TRUE(monk->isSkilling);
    EXPECT_TRUE(monk->enemyController->isStop);
    EXPECT_FALSE(AnimatorOf(monk)->IsTriggerSet(Monk::kLeapTrigger));
    EXPECT_FALSE(monk->SkillQuankNguoi->gameObject->activeSelf());
    EXPECT_LT(glm::distance(at, monk->transform()->position()), 0.05f);
}

// ---- the Samurai Master -------------------------------------------------------------------------

TEST_F(Map3BossTest, SamuraiMasterWhileSkillingOnlyFacesTheCharacterAndOnlyWhenLookingIsOn) {
    SamuraiMaster* master = SpawnBoss<SamuraiMaster>(kSamurai, Target() + Vec3(0, 0, 3));
    Hold(master);
    master->isSkilling = true;
    master->attackCooldown = master->attack2Cooldown = 0.5f;
    PlaceCharacter(master->transform()->position() + Vec3(4, 0, 0));
    Frames(2);
    const Vec3 toTarget = glm::normalize(Vec3(1, 0, 0));
    EXPECT_GT(glm::dot(master->transform()->forward(), toTarget), 0.99f);
    // No cooldown ran and nothing started.
    EXPECT_FLOAT_EQ(master->attackCooldown, 0.5f);
    EXPECT_FLOAT_EQ(master->attack2Cooldown, 0.5f);
    EXPECT_FALSE(master->fxLine1->isPlaying());

    master->isLookTarget = false;
    const float yaw = Yaw(master);
    PlaceCharacter(master->transform()->position() + Vec3(0, 0, -4));
    Frames(5);
    EXPECT_NEAR(Yaw(master), yaw, 0.01f);
}

TEST_F(Map3BossTest, SamuraiMasterStrikeHoldsHimUntilTheCutsEndEvent) {
    SamuraiMaster* master = SpawnBoss<SamuraiMaster>(kSamurai, Target() + Vec3(0, 0, 3));
    Hold(master);
    // The first strike comes after the asset's countdown, counted whether or not he is in reach.
    EXPECT_NEAR(master->attackCooldown, master->enemyInfo->attackCountdown, 0.05f);
    master->attackCooldown = 0.001f;
    master->attack2Cooldown = 100;
    Frames(1);
    EXPECT_TRUE(master->isSkilling);
    EXPECT_FALSE(master->isLookTarget);
    EXPECT_TRUE(master->enemyController->isStop);
    EXPECT_FLOAT_EQ(master->attackCooldown, SamuraiMaster::kStrikeCooldown);
    EXPECT_TRUE(master->fxLine1->isPlaying());
    Seconds(0.9f);
    EXPECT_FALSE(AnimatorOf(master)->IsInState(SamuraiMaster::kStrikeTrigger));
    Seconds(0.2f);
    EXPECT_TRUE(AnimatorOf(master)->IsInState(SamuraiMaster::kStrikeTrigger));
    int steps = 0;
    while (master->isSkilling && steps++ < 100) Frames(1);
    EXPECT_FALSE(master->isSkilling);
    EXPECT_TRUE(master->isLookTarget);
    EXPECT_FALSE(master->enemyController->isStop);
}

TEST_F(Map3BossTest, SamuraiMasterKilledDuringTheStrikesWindUpKeepsItsFlagsAndNeverCuts) {
    SamuraiMaster* master = SpawnBoss<SamuraiMaster>(kSamurai, Target() + Vec3(0, 0, 3));
    Hold(master);
    master->attackCooldown = 0.001f;
    master->attack2Cooldown = 100;
    Frames(1);
    ASSERT_TRUE(master->isSkilling);
    Seconds(0.5f);
    master->UpdateHealth(master->currentHealth + 1);
    Seconds(1);
    EXPECT_TRUE(master->isSkilling);
    EXPECT_FALSE(master->isLookTarget);
    EXPECT_TRUE(master->enemyController->isStop);
    EXPECT_FALSE(AnimatorOf(master)->IsTriggerSet(SamuraiMaster::kStrikeTrigger));
    EXPECT_FALSE(AnimatorOf(master)->IsInState(SamuraiMaster::kStrikeTrigger));
}

TEST_F(Map3BossTest, SlashWaveHurtsOnEveryNewContactWhileItFliesAndVanishesFiveSecondsAfterLaunch) {
    Tough();
    SamuraiMaster* master = SpawnBoss<SamuraiMaster>(kSamurai, Target() + Vec3(0, 0, -20));
    Hold(master);
    master->attackCooldown = master->attack2Cooldown = 100;
    Frames(2);  // facing the character, which stands 20 ahead
    auto* bridge = master->GetComponentInChildren<AnimSkillSameraiMaster>();
    ASSERT_EQ(bridge->skillOb2.size(), 3u);
    SkillDuongChemDoc* middle = bridge->skillOb2[1];
    engine::Transform* pivot = middle->parent;
    ASSERT_NE(pivot, nullptr);
    master->isLookTarget = false;

    const float before = character->currentHealth;
    bridge->StartSkill2();
    EXPECT_TRUE(middle->gameObject->activeSelf());
    // It flies 10 units a second: past the character in about 2 s, hitting it once.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(Lost(before), 25);
    EXPECT_TRUE(middle->gameObject->activeSelf());
    // Stepping into its way again costs the character again.
    PlaceCharacter(middle->transform()->position() + middle->transform()->forward() * 3.0f +
                   Vec3(0, -middle->transform()->position().y, 0));
    Seconds(1);
    EXPECT_FLOAT_EQ(Lost(before), 50);
    Seconds(1.4f);
    EXPECT_TRUE(middle->gameObject->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(middle->gameObject->activeSelf());

    // The next launch starts from the sword again.
    PlaceCharacter(master->transform()->position() + Vec3(30, 0, 0));
    bridge->StartSkill2();
    EXPECT_LT(glm::distance(middle->transform()->position(), pivot->position()), 0.01f);
}

// ---- the Ninja Master --------------------------------------------------------------------------

TEST_F(Map3BossTest, NinjaMasterFanCountdownRunsOutOfReachAndEachRingPushesItBack) {
    NinjaMaster* master = SpawnBoss<NinjaMaster>(kNinja, Target() + Vec3(0, 0, 20));
    Hold(master);
    ASSERT_GT(20, master->rangeAttack);
    EXPECT_NEAR(master->attackRate, 13, 0.05f);
    Seconds(4.9f);
    EXPECT_NEAR(master->attackRate, 13 - 4.92f, 0.05f);
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 0);
    Seconds(0.2f);
    // The first ring, 5 s after he came: ten shurikens at 36° steps, and the fan 3 s later.
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 10);
    EXPECT_NEAR(master->attackRate, 13 - 5.12f + 3, 0.05f);
    std::set<int> yaws;
    for (const auto& r : skillPools->poolDictionary["ShurikenEnemy"])
        if (r && r->activeSelf()) {
            int yaw = static_cast<int>(std::lround(r->transform.eulerAngles().y));
            yaws.insert(((yaw % 360) + 360) % 360);
        }
    EXPECT_EQ(yaws, (std::set<int>{0, 36, 72, 108, 144, 180, 216, 252, 288, 324}));
    // The next ring 6.5 s later; the first still flies.
    Seconds(6.3f);
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 10);
    Seconds(0.3f);
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 20);
}

TEST_F(Map3BossTest, NinjaMasterRingShurikensGoBackToThePoolAfterTheirFlight) {
    NinjaMaster* master = SpawnBoss<NinjaMaster>(kNinja, Target() + Vec3(0, 0, 20));
    Hold(master);
    // Far from the character: no fan, rings only, for over a minute.
    PlaceCharacter(master->transform()->position() + Vec3(0, 0, 23));
    Seconds(5.1f);
    ASSERT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 10);
    engine::GameObject* first = nullptr;
    for (const auto& r : skillPools->poolDictionary["ShurikenEnemy"])
        if (r && r->activeSelf()) first = r.Get();
    const Vec3 from = first->transform.position();
    Seconds(1.5f + 12.8f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_GT(glm::distance(from, first->transform.position()), 95);
    Seconds(0.3f);
    EXPECT_FALSE(first->activeSelf());
    Seconds(60);
    // Never more than two rings out at once: the pool stays at its authored size.
    EXPECT_LE(skillPools->poolDictionary["ShurikenEnemy"].size(), 30u);
    EXPECT_LE(skillPools->ActiveCount("ShurikenEnemy"), 20);
}

TEST_F(Map3BossTest, NinjaMasterFanVolleyLocksHimAndARingWaitsForIt) {
    NinjaMaster* master = SpawnBoss<NinjaMaster>(kNinja, Target() + Vec3(0, 0, 8));
    Hold(master);
    Seconds(1);
    // The fan falls due a second in, so it holds him when the first ring's time comes.
    master->attackRate = 0.001f;
    Frames(1);
    EXPECT_NEAR(master->attackRate, 13, 0.05f);
    EXPECT_TRUE(master->fxLine->isPlaying());
    for (GroundWarning* edge : master->fxLineEdges) EXPECT_TRUE(edge->isPlaying());
    Seconds(3.4f);
    EXPECT_FALSE(master->IsSkilling);
    EXPECT_FALSE(master->enemyController->isStop);
    Seconds(0.2f);
    EXPECT_TRUE(master->IsSkilling);
    EXPECT_TRUE(master->enemyController->isStop);
    const float before = master->attackRate;
    // 5 s after he came: the ring is skipped, though it still pushes the fan back.
    Seconds(0.5f);
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 0);
    EXPECT_NEAR(master->attackRate, before + 3, 0.05f);  // no countdown while he throws
    Seconds(1.1f);
    EXPECT_FALSE(master->IsSkilling);
    EXPECT_FALSE(master->enemyController->isStop);
    // Tried again 5 s later.
    Seconds(3.6f);
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 0);
    Seconds(0.3f);
    EXPECT_EQ(skillPools->ActiveCount("ShurikenEnemy"), 10);
}

TEST_F(Map3BossTest, NinjaMasterKilledMidVolleyStaysLockedAndThrowsNoMore) {
    NinjaMaster* master = SpawnBoss<NinjaMaster>(kNinja, Target() + Vec3(0, 0, 8));
    Hold(master);
    master->attackRate = 0.001f;
    Frames(1);
    Seconds(3.52f + 0.2f);  // a few shurikens out
    ASSERT_TRUE(master->IsSkilling);
    const int thrown = static_cast<int>(pool->poolParent->childCount());
    master->UpdateHealth(master->currentHealth + 1);
    Seconds(1);
    EXPECT_TRUE(master->IsSkilling);
    EXPECT_TRUE(master->enemyController->isStop);
    EXPECT_EQ(static_cast<int>(pool->poolParent->childCount()), thrown);
}

TEST_F(Map3BossTest, OnlyTheNinjaMasterOpensTheHudBossBarAndItFollowsHisHealth) {
    UIGamePlay* hud = nullptr;
    {
        engine::Engine::ConstructionScope scope(e);
        hud = e.CreateGameObject("UIGamePlay")->AddComponent<UIGamePlay>();
        hud->HPBoss = e.CreateGameObject("HPBoss");
        hud->HpBossImg = hud->HPBoss->AddComponent<engine::Image>();
        hud->HPBoss->SetActive(false);
    }
    Monk* monk = SpawnBoss<Monk>(kMonk, Target() + Vec3(0, 0, 20));
    monk->UpdateHealth(100);
    EXPECT_FALSE(hud->HPBoss->activeSelf());
    monk->gameObject->SetActive(false);

    NinjaMaster* master = SpawnBoss<NinjaMaster>(kNinja, Target() + Vec3(0, 0, 20));
    Frames(1);
    EXPECT_TRUE(hud->HPBoss->activeSelf());
    master->UpdateHealth(master->maxHealthBase / 4);
    EXPECT_FLOAT_EQ(hud->HpBossImg->fillAmount, 0.75f);
}

// ---- every attack of the map, against the character ----------------------------------------------

TEST_F(Map3BossTest, EachAttackOfEachBossFiresAndHurtsTheCharacter) {
    Tough();
    {
        SCOPED_TRACE("Monk");
        Monk* monk = SpawnBoss<Monk>(kMonk, Target() + Vec3(0, 0, 3));
        Hold(monk);
        // The strike first, up close.
        monk->cooldownDapgay = 0.001f;
        monk->jumpCooldown = 100;
        float before = character->currentHealth;
        Seconds(1.2f);
        EXPECT_FLOAT_EQ(Lost(before), monk->damage);
        // Then the leap, from nine away: the shock wave catches the character where it lands.
        monk->movementSpeedBase = monk->enemyInfo->movementSpeedBase;
        monk->currentMovementSpeed = monk->movementSpeedBase;
        PlaceCharacter(monk->transform()->position() + Vec3(0, 0, -9));
        monk->cooldownDapgay = 100;
        monk->jumpCooldown = 0.001f;
        Frames(2);
        ASSERT_TRUE(monk->isSkilling);
        before = character->currentHealth;
        Seconds(2.5f);
        EXPECT_FLOAT_EQ(Lost(before), monk->damage);
        monk->gameObject->SetActive(false);
    }
    {
        SCOPED_TRACE("SamuraiMaster");
        PlaceCharacter(Vec3(0));
        SamuraiMaster* master = SpawnBoss<SamuraiMaster>(kSamurai, Target() + Vec3(0, 0, 3));
        Hold(master);
        master->attackCooldown = 0.001f;
        master->attack2Cooldown = 100;
        float before = character->currentHealth;
        Seconds(2);
        EXPECT_FLOAT_EQ(Lost(before), master->damage);
        // The slash waves, from ten away.
        PlaceCharacter(master->transform()->position() + Vec3(0, 0, -10));
        Frames(2);
        master->attack2Cooldown = 0.001f;
        before = character->currentHealth;
        Seconds(3);
        EXPECT_FLOAT_EQ(Lost(before), 25);
        master->gameObject->SetActive(false);
    }
    {
        SCOPED_TRACE("NinjaMaster");
        PlaceCharacter(Vec3(0));
        NinjaMaster* master = SpawnBoss<NinjaMaster>(kNinja, Target() + Vec3(0, 0, 6));
        Hold(master);
        // A ring first, with the character standing on the line of the shuriken sent along +X.
        PlaceCharacter(master->transform()->position() + Vec3(5, 0, 0));
        float before = character->currentHealth;
        Seconds(5 + 1.5f + 1);
        EXPECT_EQ(Lost(before), 10);
        // Then the fan: some of its twenty find the character.
        PlaceCharacter(master->transform()->position() + Vec3(0, 0, -6));
        master->attackRate = 0.001f;
        before = character->currentHealth;
        Seconds(5);
        EXPECT_GE(Lost(before), 10);
        EXPECT_EQ(std::fmod(Lost(before), 10.0f), 0);
    }
}
