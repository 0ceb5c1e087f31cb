#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "game/content/BossTemplates.h"
#include "game/enemies/AnimSkillAxe.h"
#include "game/enemies/AxeBoss.h"
#include "game/enemies/ChickenManBoss.h"
#include "game/enemies/CycloneEnemy.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/GroundWarning.h"
#include "game/enemies/Scarecrow.h"
#include "game/waves/SpawnEventWave.h"

using namespace enemytest;

namespace {

// A small arena with the real character standing at the origin and one boss of the fields.
class Map1BossTest : public EnemyFixture {
protected:
    Map1BossTest() : EnemyFixture({}, true) {
        // Only the boss under test on the field: the timeline's own spawners find no pools anyway.
        waves->playTimeline = false;
        // Minions and shot chickens keep bumping into it: it must outlive every test.
        character->currentHealth = character->currentMaxHealth = 100000;
        Frames(1);
    }

    template <class Boss>
    Boss* SpawnBoss(const std::string& name, const Vec3& at) {
        for (const engine::Template* t : content::Map1BossTemplates())
            if (t->name == name) {
                GameObject* go = e.Instantiate(*t);
                go->transform.SetPosition(at);
                waves->AddEnemyToList(&go->transform);
                return go->GetComponent<Boss>();
            }
        ADD_FAILURE() << "no template " << name;
        return nullptr;
    }
    // Rooted to the spot (its own sequences still stop and release it), so reach is what a test
    // sets by placing it.
    void Freeze(EnemyBase* boss) {
        Frames(1);
        boss->movementSpeedBase = 0;
        boss->currentMovementSpeed = 0;
    }
    void Place(EnemyBase* boss, const Vec3& at) {
        boss->transform()->SetPosition(at);
        Frames(1);
    }
    engine::Animator* AnimatorOf(EnemyBase* boss) { return boss->GetComponent<EnemyAnimator>()->animator; }
    bool Swinging(EnemyBase* boss) {
        engine::Animator* a = AnimatorOf(boss);
        return a->IsTriggerSet("Attaking") || a->IsInState("Attaking");
    }
    std::vector<GameObject*> Under(engine::Transform* parent, const std::string& name) const {
        std::vector<GameObject*> out;
        for (engine::Transform* c : parent->children())
            if (c->gameObject->name == name && c->gameObject->activeSelf()) out.push_back(c->gameObject);
        return out;
    }
    // Shots made so far, listed or not: a shot that struck the character is switched off and the
    // next target search takes it off the list.
    int Made(const std::string& name) const {
        int n = 0;
        for (engine::Transform* t : ObjectPool::Instance()->poolParent->children())
            if (t->gameObject->name == name) ++n;
        return n;
    }
    int Listed(const std::string& name) const {
        int n = 0;
        for (const auto& r : waves->EnemyList)
            if (r && r->gameObject->name == name) ++n;
        return n;
    }
    // Steps until `done` holds; the number of steps taken, or -1.
    template <class F>
    int StepsUntil(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }
};

engine::Sequence SetAfterASecond(bool* flag) {
    co_await engine::WaitForSeconds(1);
    *flag = true;
}

float Yaw(const Vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

}  // namespace

TEST_F(Map1BossTest, TheTemplatesAreTheThreeBossesInArrivalOrderEachBiggerThanTheCrowd) {
    std::vector<std::string> names;
    for (const engine::Template* t : content::Map1BossTemplates()) names.push_back(t->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Axe", "Scarecrow", "CHICKENMAN"}));
    GameObject* farmer = e.Instantiate(*content::EnemyTemplate(MonsterType::Farmer));
    const float crowd = farmer->transform.Find("Model")->localScale().y;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto* boss = SpawnBoss<EnemyBase>(name, Vec3(0, 0, 30));
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->monsterType, MonsterType::Boss);
        ASSERT_NE(boss->enemyInfo, nullptr);
        EXPECT_EQ(boss->enemyInfo->isBossFinal, name == "CHICKENMAN");
        const float size = boss->transform()->Find("Model")->localScale().y / crowd;
        EXPECT_GE(size, 1.8f);
        EXPECT_LE(size, 2.5f);
        boss->gameObject->SetActive(false);
    }
}

TEST_F(Map1BossTest, TheAxeCountsDownOnlyInReachThenPlantsItselfSwingsAndRecovers) {
    auto* axe = SpawnBoss<AxeBoss>("Axe", Vec3(0, 0, 12));
    Freeze(axe);
    const float countdown = axe->enemyInfo->attackCountdown;
    ASSERT_GT(axe->rangeAttack, 3);
    Seconds(countdown + 2);
    EXPECT_FLOAT_EQ(axe->attackCountdown, countdown);
    EXPECT_TRUE(axe->canAttack);
    EXPECT_FALSE(Swinging(axe));

    // The first swing comes a full countdown after the character is first in reach.
    Place(axe, Vec3(0, 0, 3));
    const int steps = StepsUntil([&] { return !axe->canAttack; }, 1000);
    EXPECT_NEAR(steps * kStep, countdown, 2 * kStep);
    EXPECT_FLOAT_EQ(axe->attackCountdown, countdown);
    EXPECT_EQ(ActiveCount("skillTron"), 1);
    EXPECT_TRUE(axe->warning->isPlaying());
    EXPECT_TRUE(axe->enemyController->isStop);
    EXPECT_TRUE(axe->enemyController->rb->isKinematic());
    Frames(1);
    EXPECT_TRUE(Swinging(axe));

    // Its facing is locked until it may swing again: turned away, it stays turned away.
    axe->transform()->SetRotation(engine::math::Euler(0, 90, 0));
    GameObject* blow = axe->GetComponentInChildren<AnimSkillAxe>()->skillOb;
    bool blowShown = false;
    for (int i = 0; i < static_cast<int>(1.4f / kStep); ++i) {
        Frames(1);
        blowShown = blowShown || blow->activeSelf();
    }
    EXPECT_TRUE(blowShown);
    EXPECT_NEAR(Yaw(axe->transform()->forward()), 90, 0.5f);
    Seconds(0.2f);
    EXPECT_FALSE(axe->enemyController->isStop);
    EXPECT_FALSE(axe->canAttack);
    Seconds(0.5f);
    EXPECT_TRUE(axe->canAttack);
    Frames(1);
    EXPECT_NEAR(std::fabs(Yaw(axe->transform()->forward())), 180, 2);  // facing the character again
}

TEST_F(Map1BossTest,
       AMiniBossKilledMidSwingKeepsItsFlagsStopsEventWavesVanishesTwoSecondsLaterAndMovesTheTimelineOn) {
    auto* axe = SpawnBoss<AxeBoss>("Axe", Vec3(0, 0, 3));
    Freeze(axe);
    axe->attackCountdown = kStep / 2;
    Frames(2);
    ASSERT_FALSE(axe->canAttack);
    const int wave = waves->currentTime;
    bool eventWaveWentOn = false;
    ASSERT_NE(waves->spawnEvent, nullptr);
    waves->spawnEvent->StartCoroutine(SetAfterASecond(&eventWaveWentOn));
    axe->UpdateHealth(axe->currentHealth + 1);
    ASSERT_TRUE(axe->isDead);
    Seconds(1.9f);
    EXPECT_TRUE(axe->gameObject->activeSelf());
    EXPECT_FALSE(axe->canAttack);  // the cut sequence leaves it as it was
    EXPECT_EQ(waves->currentTime, wave + 1);
    EXPECT_FALSE(eventWaveWentOn);  // the event waves stopped with the boss
    Seconds(0.2f);
    EXPECT_FALSE(axe->gameObject->activeSelf());
}

TEST_F(Map1BossTest, TheScarecrowCastsOnlyInReachAndThrowsThreeCyclonesAlongItsForks) {
    auto* crow = SpawnBoss<Scarecrow>("Scarecrow", Vec3(0, 0, 20));
    Freeze(crow);
    const float rate = crow->enemyInfo->attackCountdown;
    Seconds(rate + 2);
    EXPECT_FLOAT_EQ(crow->attackRate, rate);
    EXPECT_TRUE(crow->CanSkill);

    Place(crow, Vec3(0, 0, 9));
    const int steps = StepsUntil([&] { return !crow->CanSkill; }, 1000);
    EXPECT_NEAR(steps * kStep, rate, 2 * kStep);
    EXPECT_TRUE(crow->particleSystems[0]->isPlaying());
    ASSERT_EQ(crow->warnings.size(), 3u);
    for (GroundWarning* w : crow->warnings) EXPECT_TRUE(w->isPlaying());
    EXPECT_TRUE(crow->enemyController->isStop);

    engine::Transform* pool = ObjectPool::Instance()->poolParent;
    ASSERT_GT(StepsUntil([&] { return !Under(pool, "Cyclone").empty(); }, 50), 0);
    std::vector<GameObject*> cyclones = Under(pool, "Cyclone");
    ASSERT_EQ(cyclones.size(), 3u);
    for (GameObject* c : cyclones) EXPECT_FLOAT_EQ(c->GetComponent<CycloneEnemy>()->Damage, crow->damage);
    // Ahead (at the character) and a fork to each side, running along the ground; read as they
    // set off, before the one ahead reaches the character and vanishes.
    Seconds(0.1f);
    std::vector<float> headings;  // from the boss's own heading
    const float ahead = Yaw(crow->transform()->forward());
    for (GameObject* c : cyclones) {
        const Vec3 d = c->transform.position() - crow->transform()->position();
        EXPECT_NEAR(c->transform.position().y, 0, 0.01f);
        headings.push_back(std::remainder(Yaw(d) - ahead, 360.0f));
    }
    Seconds(0.25f);
    EXPECT_FALSE(crow->enemyController->isStop);
    EXPECT_TRUE(crow->CanSkill);
    std::sort(headings.begin(), headings.end());
    EXPECT_NEAR(headings[0], -35, 1);
    EXPECT_NEAR(headings[1], 0, 1);
    EXPECT_NEAR(headings[2], 35, 1);
    // Four seconds after being thrown every one of them is gone.
    Seconds(3.9f);
    EXPECT_TRUE(Under(pool, "Cyclone").empty());
}

TEST_F(Map1BossTest, TheChickenManSendsMinionsEveryFiveSecondsAndVolleysAsSoonAsInReach) {
    // Beyond 24 units the character's search would bring the boss back close, so "out of
    // reach" is 20 units away here.
    auto* boss = SpawnBoss<ChickenManBoss>("CHICKENMAN", Vec3(0, 0, 20));
    Freeze(boss);
    // Five at its arrival, five more every five seconds, each hitting for 3.
    EXPECT_EQ(Listed("Chicken"), 5);
    Seconds(5.1f);
    EXPECT_EQ(Listed("Chicken"), 10);
    for (const auto& r : waves->EnemyList)
        if (r && r->gameObject->name == "Chicken") {
            EXPECT_FLOAT_EQ(r->gameObject->GetComponent<EnemyDamage>()->Damage, 3);
        }
    EXPECT_FLOAT_EQ(boss->attackRate, 0);  // out of reach nothing counts

    Place(boss, Vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(boss->attackRate, ChickenManBoss::kVolleyCooldown);
    Seconds(0.9f);
    EXPECT_FALSE(boss->IsShoot);
    Seconds(0.2f);
    EXPECT_TRUE(boss->IsShoot);
    EXPECT_TRUE(boss->fxline->isPlaying());
    EXPECT_TRUE(boss->enemyController->isStop);
    // Five shots two seconds apart, the boss held in place from the first aim to after the last.
    int stopped = 0;
    for (int i = 0; i < static_cast<int>(9.7f / kStep); ++i) {
        Frames(1);
        stopped += boss->enemyController->isStop;
    }
    EXPECT_EQ(Made("ShotChicken"), 5);
    EXPECT_GE(stopped, static_cast<int>(9.7f / kStep) - 6);
    Seconds(0.4f);
    EXPECT_FALSE(boss->enemyController->isStop);

    // The next volley: 15 s of reach after the first, with time out of reach not counting.
    const float left = boss->attackRate;
    Place(boss, Vec3(0, 0, 20));
    Seconds(3);
    EXPECT_FLOAT_EQ(boss->attackRate, left);
    Place(boss, Vec3(0, 0, 10));
    const int steps = StepsUntil([&] { return boss->attackRate > left; }, 1000);
    EXPECT_NEAR((steps + 1) * kStep, left, 2 * kStep);
}

TEST_F(Map1BossTest, EveryAttackOfEveryBossFiresAndHurtsAStandingCharacter) {
    // Each boss in turn, close by and rooted, with a character that never dodges.
    struct Case {
        const char* boss;
        float distance;
        float seconds;  // enough for its first attack to land
        float damage;   // what one landed attack takes off
    };
    const Case cases[] = {
        {"Axe", 3, 4 + 1.5f, 15},
        {"Scarecrow", 6, 7 + 2.5f, 4},
        {"CHICKENMAN", 9, 4.5f, 9},
    };
    character->transform()->Find("PickupBox")->gameObject->SetActive(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boss);
        auto* boss = SpawnBoss<EnemyBase>(c.boss, Vec3(0, 0, c.distance));
        Freeze(boss);
        // Minions stay out of this: only the boss's own attack may hurt.
        if (auto* chicken = dynamic_cast<ChickenManBoss*>(boss)) chicken->miniChicken = nullptr;
        for (const auto& r : waves->EnemyList)
            if (r && r->gameObject->name == "Chicken") r->gameObject->SetActive(false);
        std::vector<float> hits;
        float last = character->currentHealth;
        for (int i = 0; i < static_cast<int>(c.seconds / kStep); ++i) {
            Frames(1);
            if (character->currentHealth < last) hits.push_back(last - character->currentHealth);
            last = character->currentHealth;
        }
        ASSERT_FALSE(hits.empty());
        EXPECT_FLOAT_EQ(hits[0], c.damage);
        boss->gameObject->SetActive(false);
        Seconds(4.1f);  // thrown cyclones and shots end
    }
}

TEST_F(Map1BossTest, TheChaseNeverSwingsForABoss) {
    // The Chicken Man has no swing of its own, so a trigger could only come from the chase.
    auto* boss = SpawnBoss<ChickenManBoss>("CHICKENMAN", Vec3(0, 0, 0.8f));
    boss->miniChicken = nullptr;
    Frames(20);
    EXPECT_FALSE(Swinging(boss));
}

TEST_F(Map1BossTest, ABossPulledBackMidAttackIsNeitherRootedNorDisarmedAndKeepsItsMinions) {
    // The character's search brings a far boss back by switching it off and on, which cuts its
    // sequences short; alive, it must fight on as before.
    auto* axe = SpawnBoss<AxeBoss>("Axe", Vec3(0, 0, 3));
    Freeze(axe);
    axe->attackCountdown = kStep / 2;
    Frames(2);
    ASSERT_FALSE(axe->canAttack);
    axe->gameObject->SetActive(false);
    axe->gameObject->SetActive(true);
    EXPECT_TRUE(axe->canAttack);
    EXPECT_FALSE(axe->enemyController->isStop);
    EXPECT_FALSE(axe->enemyController->rb->isKinematic());
    axe->gameObject->SetActive(false);

    auto* boss = SpawnBoss<ChickenManBoss>("CHICKENMAN", Vec3(0, 0, 20));
    Freeze(boss);
    ASSERT_EQ(Listed("Chicken"), 5);
    boss->gameObject->SetActive(false);
    boss->gameObject->SetActive(true);
    EXPECT_EQ(Listed("Chicken"), 5);  // no extra wave for being switched on
    Seconds(5.1f);
    EXPECT_EQ(Listed("Chicken"), 10);
}
