/*
 * Drops pickups into a loaded run, steps frames until the character has collected them, and
 * compares experience, gold, health, kills and the item list before and after. SetUp quiets the
 * waves so that nothing else disturbs those figures. Beside places an item where it is pulled in
 * but not yet collected, so it has to travel first. Items are held through engine::Ref because
 * gems are destroyed on collection, and a Ref then tests false where a raw pointer would dangle.
 */
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/PickupTemplates.h"
#include "game/core/InGameData.h"
#include "game/core/ObjectPool.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Coin.h"
#include "game/player/GemXp.h"
#include "game/ui/UIGamePlay.h"
#include "game/waves/WaveController.h"
#include "support/GameFixture.h"

using namespace game;
using engine::Vec3;

namespace {

// The whole play scene with the character at the origin, on a quiet field: no waves, no
// enemies, no chests of the timer's.
class PickupTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        LoadRun();
        waves = WaveController::Instance();
        pool = ObjectPool::Instance();
        gc = GameController::Instance();
        character = gc->characterBase;
        // Stopped before the enemies are cleared, so that no running wave can add new ones
        // afterwards.
        waves->StopAllCoroutines();
        // Switch the enemies off before emptying the list, since the list is how they are reached
        // here.
        for (auto& r : waves->EnemyList)
            if (r) r->gameObject->SetActive(false);
        waves->EnemyList.clear();
        waves->dictMonsterSpawn.clear();
        waves->timeEarnTreasue = 1e6f;
    }

    Vec3 Body() const { return gc->currentCharacter->position(); }
    Item* Drop(const char* tag, const Vec3& at) {
        engine::GameObject* go = pool->SpawnFromItemsPool(at.x, at.y, at.z, tag);
        return go ? go->GetComponent<Item>() : nullptr;
    }
    // Made straight from the template instead of the pool, hence destroyed when collected.
    GemXp* Gem(const Vec3& at) {
        engine::GameObject* go = e.Instantiate(content::GemXpTemplate(), gc->ObjectSpawnParrent);
        go->transform.SetPosition(at);
        return go->GetComponent<GemXp>();
    }
    bool Listed(const Item* item) const {
        for (const auto& r : waves->ItemList)
            if (r.Get() == item) return true;
        return false;
    }
    // Steps until the item has left the field, at most `seconds`.
    bool CollectedWithin(const engine::Ref<Item>& item, double seconds) {
        // Counts 60 frames to the second, so 3 seconds allow 180 steps. An empty ref counts as
        // collected, which covers destroyed gems, and the check after the loop covers the last
        // step.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (!item || !item->gameObject->activeSelf()) return true;
            Frames(1);
        }
        return !item || !item->gameObject->activeSelf();
    }
    // A point beside the character that its pickup sphere reaches but the collection does not.
    Vec3 Beside(float side = 1) const { return Body() + Vec3(1.7f * side, 0.5f, 0); }

    WaveController* waves = nullptr;
    ObjectPool* pool = nullptr;
    GameController* gc = nullptr;
    CharacterBase* character = nullptr;
};

}  // namespace

TEST_F(PickupTest, AGemTheSphereTouchesSwingsAheadThenGivesItsExperienceWithTheBoost) {
    const float boosts[] = {0, 0.5f};
    for (float boost : boosts) {
        SCOPED_TRACE("boost " + std::to_string(boost));
        character->ExpBoost = boost;
        const float before = character->CurrentExp;
        // Asks the character for its boost instead of using the loop's number, so the expectation
        // follows what the character really applies.
        const float expected = static_cast<float>(content::kGemXp) * (1 + character->GetExpBoost());
        GemXp* far = Gem(Body() + Vec3(0, 0.5f, 4));
        GemXp* gem = Gem(Beside());
        engine::Ref<Item> ref(gem);
        EXPECT_TRUE(Listed(gem));

        while (!gem->Moving()) Frames(1);
        const Vec3 from = gem->transform()->position();
        Frames(1);
        // The first pull aims two units ahead of the character, one up.
        const Vec3 aim = Body() + gc->currentCharacter->forward() * 2.0f + Vec3(0, 1, 0);
        // The movement of a single frame gives the direction of the pull. The dot product of the
        // two unit vectors is the cosine of the angle between them, and 0.99 allows about 8
        // degrees.
        const Vec3 moved = gem->transform()->position() - from;
        EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(aim - from)), 0.99f);

        ASSERT_TRUE(CollectedWithin(ref, 3));
        // CollectedWithin also returns when the gem is merely switched off; one more frame lets
        // its destruction take effect.
        Frames(1);
        EXPECT_FALSE(ref);  // gems are destroyed, not pooled
        EXPECT_FLOAT_EQ(character->CurrentExp - before, expected);
        // Out of the sphere's reach a gem lies still.
        EXPECT_FALSE(far->Moving());
        EXPECT_TRUE(Listed(far));
        // Keeps the gem that was left lying out of the next round.
        e.Destroy(far->gameObject);
        Frames(1);
    }
}

TEST_F(PickupTest, CoinsAddTheirGoldToTheRun) {
    const int before = gc->inGameData->goldEarn;
    engine::Ref<Item> small(Drop("Coin10", Beside(1)));
    engine::Ref<Item> big(Drop("Coin100", Beside(-1)));
    ASSERT_TRUE(small && big);
    EXPECT_TRUE(CollectedWithin(small, 3));
    EXPECT_TRUE(CollectedWithin(big, 3));
    EXPECT_EQ(gc->inGameData->goldEarn - before, content::kCoinValue + content::kBigCoinValue);
    EXPECT_FALSE(Listed(small.Get()));
    EXPECT_FALSE(Listed(big.Get()));
}

TEST_F(PickupTest, MeatHealsThirtyPercentOfTheMaximumAndAlwaysShowsTheHeal) {
    const float max = character->currentMaxHealth;
    // Half health shows the full gain and full health shows the cap: with a maximum of 100, 50
    // becomes 80 and 100 stays 100, yet the effect must appear both times.
    const float starts[] = {max * 0.5f, max};
    for (float start : starts) {
        SCOPED_TRACE("health " + std::to_string(start));
        character->currentHealth = start;
        // Effects still showing from the round before would be counted below.
        for (auto& r : pool->poolFxDictionary["Heal"]) r->SetActive(false);
        engine::Ref<Item> meat(Drop("Meat", Beside()));
        ASSERT_TRUE(CollectedWithin(meat, 3));
        EXPECT_FLOAT_EQ(character->currentHealth, std::min(max, start + 0.3f * max));
        int heals = 0;
        for (auto& r : pool->poolFxDictionary["Heal"]) heals += r->activeSelf();
        EXPECT_EQ(heals, 1);
    }
}

TEST_F(PickupTest, AMagnetPullsEveryListedCoinAndGemButNoOtherPickup) {
    std::vector<engine::Ref<Item>> pulled;
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 0.6f;
        // Ten coins on a circle of radius 30, 0.6 radians apart. The last one sits at 5.4, short
        // of a full turn of about 6.28, so none overlap.
        pulled.emplace_back(Drop("Coin10", Vec3(30 * std::sin(a), 0.5f, 30 * std::cos(a))));
    }
    for (int i = 0; i < 5; ++i) pulled.emplace_back(Gem(Vec3(-25, 0.5f, static_cast<float>(4 * i))));
    std::vector<engine::Ref<Item>> others = {Drop("Meat", Vec3(20, 1, 0)), Drop("nuclearBomb", Vec3(-20, 0.5f, 0)),
                                             Drop("Treasure", Vec3(0, 0.3f, -20))};
    // Whatever else is listed as a coin goes too (a starting gem ring, for one).
    float gemXp = 0;
    int gold = 0;
    // Added up before the magnet is taken, while the items still exist. Gems carry the item type
    // Coin too, so the component decides whether an entry counts as experience or gold.
    for (const auto& r : waves->ItemList) {
        if (!r || r->itemType != ItemType::Coin) continue;
        if (auto* gem = r->gameObject->GetComponent<GemXp>()) gemXp += static_cast<float>(gem->xp);
        if (auto* coin = r->gameObject->GetComponent<Coin>()) gold += coin->value;
    }
    const float exp = character->CurrentExp;
    const int goldBefore = gc->inGameData->goldEarn;

    engine::Ref<Item> magnet(Drop("Magnet", Beside()));
    ASSERT_TRUE(CollectedWithin(magnet, 3));
    // Checked before any more frames run, because a collected gem could no longer be asked.
    for (const auto& item : pulled) EXPECT_TRUE(item->IsMagnet());
    for (const auto& item : pulled) EXPECT_TRUE(CollectedWithin(item, 15));
    EXPECT_EQ(gc->inGameData->goldEarn - goldBefore, gold);
    EXPECT_FLOAT_EQ(character->CurrentExp - exp, gemXp * (1 + character->GetExpBoost()));
    for (const auto& item : others) {
        EXPECT_FALSE(item->IsMagnet());
        EXPECT_TRUE(item->gameObject->activeSelf());
        EXPECT_TRUE(Listed(item.Get()));
    }
}

// Each frame a magnet-pulled item covers the share of the way that its pull has built up: a tenth
// of the physics step more every frame, so a far coin takes its time to come.
TEST_F(PickupTest, TheMagnetsPullBuildsUpAtATenthOfTheStepPerFrame) {
    engine::Ref<Item> coin(Drop("Coin10", Body() + Vec3(0, 0.5f, -30)));
    Frames(1);
    coin->SetMagnet(true);
    const Vec3 goal = Body() + Vec3(0, 1, 0);
    const float start = glm::distance(coin->transform()->position(), goal);
    Frames(10);
    // The remaining way after ten frames: the product of (1 - k x 0.1 x 0.02) for k = 1 to 10.
    double left = 1;
    // The factors run from 0.998 down to 0.98 and multiply to about 0.895, so a coin 30 units away
    // still has nearly 27 to go after ten frames.
    for (int k = 1; k <= 10; ++k) left *= 1 - k * 0.02 * 0.1;
    EXPECT_NEAR(glm::distance(coin->transform()->position(), goal) / start, left, 0.01);
}

TEST_F(PickupTest, ABombClearsTheFieldWithoutCountingKillsAndAChestIsCountedAndOpened) {
    std::vector<engine::GameObject*> enemies;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* enemy = pool->SpawnEnemyFromPool("Persian");
        enemy->transform.SetPosition(Vec3(6.0f * static_cast<float>(i - 1), 0, 8));
        enemy->SetActive(true);
        // SetUp emptied the enemy list, so each new enemy is entered by hand.
        waves->AddEnemyToList(&enemy->transform);
        enemies.push_back(enemy);
    }
    const int kills = gc->inGameData->totalKilled;
    engine::Ref<Item> bomb(Drop("nuclearBomb", Beside()));
    ASSERT_TRUE(CollectedWithin(bomb, 3));
    for (engine::GameObject* enemy : enemies) EXPECT_FALSE(enemy->activeSelf());
    // The enemies are gone, but the run's kill count must not have moved.
    EXPECT_EQ(gc->inGameData->totalKilled, kills);

    engine::LogCapture log;
    engine::Ref<Item> chest(Drop("Treasure", Beside(-1)));
    ASSERT_TRUE(CollectedWithin(chest, 3));
    EXPECT_EQ(waves->treasureCollected, 1);
    // The chest's panel opens on the HUD (when the run has one): the run is paused for it.
    if (UIGamePlay* hud = UIGamePlay::Instance(); hud && hud->UITreasure) {
        EXPECT_TRUE(hud->IsPause);
    }
}

TEST_F(PickupTest, VictoryCoinsFallLandAndWaitOutsideTheMagnetsList) {
    // Set only when the loaded run brought no template of its own.
    if (!waves->CoinPhysic) waves->CoinPhysic = &content::CoinPhysicTemplate();
    if (!waves->Coin100Physic) waves->Coin100Physic = &content::Coin100PhysicTemplate();
    engine::Ref<Item> lying(Drop("Coin10", Vec3(0, 0.5f, -20)));
    waves->SpawnCoinPhysicEndGame(0, 12, 25);
    EXPECT_FALSE(lying->gameObject->activeSelf());  // the field's pickups go

    // The call returns no coins to the test, so they are found by object name under the pool's
    // parent.
    std::vector<Coin*> small, big;
    for (engine::Transform* t : pool->poolParent->children()) {
        if (t->gameObject->name == "CoinPhysic") small.push_back(t->gameObject->GetComponent<Coin>());
        if (t->gameObject->name == "Coin100Physic") big.push_back(t->gameObject->GetComponent<Coin>());
    }
    ASSERT_GE(small.size(), 50u);
    ASSERT_LE(small.size(), 99u);
    // One big coin for every ten small ones, rounded up: 50 give 5, 51 give 6 and 99 give 10.
    EXPECT_EQ(big.size(), (small.size() + 9) / 10);
    for (Coin* c : small) EXPECT_FALSE(Listed(c));

    Frames(240);
    int resting = 0;
    for (const std::vector<Coin*>* set : {&small, &big})
        for (Coin* c : *set) {
            // Coins that are switched off are skipped. With the smallest draw, 50 small and 5 big,
            // the check for more than 50 at rest lets at most four be missing.
            if (!c->gameObject->activeSelf()) continue;
            // A landed coin is kinematic with a trigger collider, so physics forces no longer move
            // it and it blocks nothing.
            EXPECT_TRUE(c->rb->isKinematic());
            EXPECT_TRUE(c->col->isTrigger());
            EXPECT_LT(c->transform()->position().y, 1.0f);
            ++resting;
        }
    EXPECT_GT(resting, 50);
    const Vec3 p = small.front()->transform()->position();
    Frames(30);
    // Only the sideways position must hold still; the height is not compared.
    EXPECT_FLOAT_EQ(small.front()->transform()->position().x, p.x);
    EXPECT_FLOAT_EQ(small.front()->transform()->position().z, p.z);
}
