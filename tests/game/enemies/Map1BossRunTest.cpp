#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/ChickenManBoss.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/CharacterBase.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerController.h"
#include "game/rewards/UICardReward.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

namespace {

using namespace game;
using engine::Vec3;

float GroundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
}

// The real run's scene on map 1, with its timeline held so that only what a test brings fights.
class Map1BossRunTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        LoadRun();
        waves = WaveController::Instance();
        ASSERT_NE(waves, nullptr);
        waves->StopAllCoroutines();
        for (const auto& r : waves->EnemyList)
            if (r) r->gameObject->SetActive(false);
        character = GameController::Instance()->characterBase;
        character->currentHealth = character->currentMaxHealth = 100000;
        hud = UIGamePlay::Instance();
    }
    EnemyBase* Boss(BossName name, float ahead) {
        engine::GameObject* go = e.Instantiate(*waves->GetBoss(name), waves->transform());
        go->transform.SetPosition(character->playerSelf->position() + Vec3(0, 0, ahead));
        waves->AddEnemyToList(&go->transform);
        return go->GetComponent<EnemyBase>();
    }

    WaveController* waves = nullptr;
    CharacterBase* character = nullptr;
    UIGamePlay* hud = nullptr;
};

}  // namespace

TEST_F(Map1BossRunTest, ABossWaveRaisesTheFenceThatHoldsTheCharacterNotTheBossAndItsDeathSinksIt) {
    ASSERT_EQ(waves->Borders.size(), 3u);
    for (engine::GameObject* b : waves->Borders) EXPECT_FALSE(b->activeSelf());
    engine::GameObject* fence = waves->Borders[0];
    const Vec3 start = character->playerSelf->position();

    waves->SpawnBoss(BossName::Axe);
    Seconds(3.05);
    ASSERT_TRUE(fence->activeSelf());
    EXPECT_LT(fence->transform.position().y, -3.5f);  // placed under the character, rising
    EXPECT_NEAR(GroundDistance(fence->transform.position(), start), 0, 0.01f);
    Seconds(1);
    EXPECT_NEAR(fence->transform.position().y, 0, 0.01f);

    // Running straight at it, the character stays inside; the boss walks in from outside.
    EnemyBase* axe = nullptr;
    for (const auto& r : waves->EnemyList)
        if (r && r->gameObject->name == "Axe") axe = r->gameObject->GetComponent<EnemyBase>();
    ASSERT_NE(axe, nullptr);
    EXPECT_GT(GroundDistance(axe->GetPosition(), fence->transform.position()), 10);
    auto* stick = character->GetComponent<PlayerController>()->joystick;
    ASSERT_NE(stick, nullptr);
    // The character runs to the far side from the boss, which must come through the fence after it.
    const Vec3 from = axe->GetPosition() - fence->transform.position();
    const float away = std::sqrt(from.x * from.x + from.z * from.z);
    stick->SetReading(-from.x / away, -from.z / away);
    Seconds(4);
    stick->Release();
    const Vec3 centre = fence->transform.position();
    EXPECT_LT(GroundDistance(character->playerSelf->position(), centre), 9);
    EXPECT_GT(GroundDistance(character->playerSelf->position(), centre), 7);
    Seconds(3);
    EXPECT_LT(GroundDistance(axe->GetPosition(), centre), 8.5f);

    // The mini-boss dies: a second later the timeline moves on and the fence sinks over 3 s.
    axe->UpdateHealth(axe->currentHealth + 1);
    // The kill's experience may level the character up; its card offer is taken as a player
    // would, and the sink, on game time, waits out the pause.
    const double died = e.time.time;
    double sinkStart = -1, sinkEnd = -1;
    bool between = false;
    for (int i = 0; i < 600 && sinkEnd < 0; ++i) {
        Seconds(1.0 / 60);
        if (hud->UICardRewardOb && hud->UICardRewardOb->activeInHierarchy()) {
            UICardReward* cards = hud->UICardRewardScript;
            if (cards && cards->CanClick && cards->Card(0)) cards->OnCardClick(cards->Card(0));
        } else if (hud->IsPause) {
            hud->ContinuesGame2();
        }
        const float y = fence->transform.position().y;
        if (sinkStart < 0 && y < -1e-4f) sinkStart = e.time.time;
        between |= y < -0.5f && y > -3.9f;
        if (y <= -4 + 1e-4f) sinkEnd = e.time.time;
    }
    ASSERT_GE(sinkStart, 0) << "the fence never sank";
    EXPECT_NEAR(sinkStart - died, 1, 0.1);
    EXPECT_TRUE(between);
    EXPECT_NEAR(sinkEnd - sinkStart, 3, 0.1);
    EXPECT_NEAR(fence->transform.position().y, -4, 0.01f);
    EXPECT_TRUE(fence->activeSelf());
}

TEST_F(Map1BossRunTest, OnlyTheChickenManFillsTheHudBarWhichEmptiesWithItsHealthAndItsDeathWinsMidVolley) {
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->HPBoss, nullptr);
    EnemyBase* axe = Boss(BossName::Axe, 12);
    Seconds(0.5);
    EXPECT_FALSE(hud->HPBoss->activeSelf());
    axe->gameObject->SetActive(false);

    auto* boss = static_cast<ChickenManBoss*>(Boss(BossName::CHICKENMAN, 10));
    Frames(2);
    EXPECT_TRUE(hud->HPBoss->activeInHierarchy());
    EXPECT_EQ(hud->nameBoss->text, "Chicken Man");
    boss->UpdateHealth(boss->maxHealthBase * 0.25f);
    EXPECT_FLOAT_EQ(hud->HpBossImg->fillAmount, boss->currentHealth / boss->maxHealthBase);
    EXPECT_LT(hud->HpBossImg->fillAmount, 0.76f);

    // In reach at once: the first shot leaves two seconds in; the boss dies while it flies.
    engine::GameObject* shot = nullptr;
    for (int i = 0; i < 180 && !shot; ++i) {
        Frames(1);
        for (engine::Transform* c : ObjectPool::Instance()->poolParent->children())
            if (c->gameObject->name == "ShotChicken") shot = c->gameObject;
    }
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->activeSelf());
    boss->UpdateHealth(boss->currentHealth + 1);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
    EXPECT_FALSE(hud->HPBoss->activeSelf());
    // The victory blast takes the listed shot with the rest of the field, and the flight it was
    // on ends quietly.
    EXPECT_FALSE(shot->activeSelf());
    Seconds(2.5);
    EXPECT_EQ(GameManager::gameState, GameState::GameOver);
}
