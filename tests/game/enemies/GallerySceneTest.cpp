#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "game/content/BossTemplates.h"
#include "game/content/GalleryScene.h"
#include "game/core/BatchedBehaviour.h"
#include "game/core/GameController.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyAnimator.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyBodyCollider.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/StandStill.h"
#include "game/meta/PlayerData.h"
#include "game/ui/UISetting.h"
#include "game/waves/WaveController.h"

using namespace game;

namespace {

class GallerySceneTest : public ::testing::Test {
protected:
    GallerySceneTest() {
        GameManager::gameState = GameState::Playing;
        PlayerData::Context() = {};
        UISetting::IsVibrationOff = true;
        e.scenes.Register("Gallery", 20, [this](engine::Scene&) { content::BuildGalleryScene(e); });
        e.scenes.LoadSceneAsync("Gallery");
        Frames(2);
    }
    ~GallerySceneTest() override {
        e.scenes.DestroyAll();
        GameManager::gameState = GameState::Menu;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(0.02f);
    }
    // The ring of kinds, or the bosses standing around it.
    std::vector<EnemyBase*> Enemies(bool bosses = false) {
        std::vector<EnemyBase*> out;
        for (auto& r : WaveController::Instance()->EnemyList)
            if (auto* enemy = r ? r->gameObject->GetComponent<EnemyBase>() : nullptr)
                if ((enemy->monsterType == MonsterType::Boss) == bosses) out.push_back(enemy);
        return out;
    }
    float Distance(EnemyBase* enemy) {
        engine::Vec3 d = enemy->GetPosition() - GameController::Instance()->currentCharacter->position();
        d.y = 0;
        return glm::length(d);
    }

    engine::Engine e{5};
};

// Counts the physics steps the batch service gives it.
class StepProbe : public BatchedBehaviour {
public:
    int steps = 0;
    void BatchedPhysicsStep() override { ++steps; }
};

bool KnockedBackBySkills(MonsterType t) {
    return t != MonsterType::Chicken && t != MonsterType::BarrelRoller && t != MonsterType::ShieldBearer;
}

}  // namespace

TEST_F(GallerySceneTest, EveryKindChasesFallsGetsUpAndDies) {
    std::vector<EnemyBase*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 17u);
    ASSERT_NE(GameController::Instance()->characterBase, nullptr);
    // The ninja's volleys and the barrel's blast would end the character long before the bodies
    // are done; this is about the bodies.
    GameController::Instance()->characterBase->IsShieldOn = true;
    for (EnemyBase* enemy : enemies) EXPECT_NEAR(Distance(enemy), content::kGalleryRadius, 0.5f);

    Frames(100);
    for (EnemyBase* enemy : enemies) EXPECT_LT(Distance(enemy), content::kGalleryRadius - 3) << MonsterTypeName(enemy->monsterType);

    // Knock-back as the skills deliver it: ragdoll, then one push for every part.
    for (EnemyBase* enemy : enemies) {
        if (!KnockedBackBySkills(enemy->monsterType)) continue;
        enemy->GetComponent<EnemyAnimator>()->EnableRagdoll();
        for (engine::Rigidbody* part : enemy->GetComponent<EnemyBodyCollider>()->ListRbPart)
            part->AddForce(engine::Vec3(0, 3, 5), engine::ForceMode::VelocityChange);
    }
    Frames(50 * 14);  // at most 6 s down, 1 s blending, a stand-up and the wait to move
    for (EnemyBase* enemy : enemies) {
        SCOPED_TRACE(MonsterTypeName(enemy->monsterType));
        EXPECT_FALSE(enemy->GetComponent<EnemyAnimator>()->getingUp);
        // A shield bearer beside the character stands still while it rams.
        if (enemy->monsterType != MonsterType::ShieldBearer) {
            EXPECT_FALSE(enemy->enemyController->isStop);
        }
        EXPECT_TRUE(enemy->cCollider->enabled());
        EXPECT_LT(enemy->GetPosition().y, 2.0f * 1.3f);
        EXPECT_GT(enemy->Body->position().y, 0.2f);  // standing on its feet again
    }

    // The barrel has reached the character by now and blown up; the others die to skills.
    const int gems = GameController::Instance()->ObjectSpawnParrent->childCount();
    const float exp = GameController::Instance()->characterBase->CurrentExp;
    int alive = 0;
    for (EnemyBase* enemy : enemies) {
        if (!enemy->gameObject->activeSelf()) {
            EXPECT_EQ(enemy->monsterType, MonsterType::BarrelRoller);
            continue;
        }
        ++alive;
        enemy->GetComponent<EnemyBodyCollider>()->TakeDamage(enemy->maxHealthBase);
    }
    EXPECT_GE(alive, 16);
    Frames(110);
    for (EnemyBase* enemy : enemies) EXPECT_FALSE(enemy->gameObject->activeSelf()) << MonsterTypeName(enemy->monsterType);
    // Every death leaves a gem: still lying, or already collected by the character standing there.
    const int collected = static_cast<int>(GameController::Instance()->characterBase->CurrentExp - exp);
    EXPECT_EQ(GameController::Instance()->ObjectSpawnParrent->childCount() - gems + collected, alive);
    EXPECT_EQ(GameController::Instance()->inGameData->totalKilled, alive);
}

TEST_F(GallerySceneTest, StandingStillTakesAnEnemysBatchedStepsAwayAndHoldsItAndEveryBossStandsIdle) {
    std::vector<EnemyBase*> enemies = Enemies();
    ASSERT_FALSE(enemies.empty());
    EnemyBase* held = enemies.front();
    auto* probe = held->gameObject->AddComponent<StepProbe>();
    Frames(2);
    ASSERT_GT(probe->steps, 0);
    auto* still = held->gameObject->AddComponent<StandStill>();
    Frames(1);
    EXPECT_TRUE(still->idle);
    const int steps = probe->steps;
    const float distance = Distance(held);
    Frames(100);
    EXPECT_EQ(probe->steps, steps);
    EXPECT_NEAR(Distance(held), distance, 0.05f);
    EXPECT_TRUE(held->enemyController->isStop);
    // It still takes its hits.
    held->GetComponent<EnemyBodyCollider>()->TakeDamage(held->maxHealthBase);
    EXPECT_TRUE(held->isDead);

    // Every boss template stands in the outer ring, named, stilled, and stays there.
    EXPECT_EQ(Enemies(true).size(), content::BossTemplates().size());
    for (const engine::Template* templ : content::BossTemplates()) {
        SCOPED_TRACE(templ->name);
        EnemyBase* boss = nullptr;
        for (EnemyBase* enemy : Enemies(true))
            if (enemy->gameObject->name == templ->name) boss = enemy;
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->GetComponent<StandStill>(), nullptr);
        EXPECT_TRUE(boss->GetComponent<StandStill>()->idle);
        EXPECT_NEAR(Distance(boss), content::kGalleryBossRadius, 1.5f);
    }
}
