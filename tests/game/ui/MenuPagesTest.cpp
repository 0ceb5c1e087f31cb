/*
 * Opens the ability, achievement and shop pages of the menu scene and works them by calling Buy,
 * Claim, WatchVideo and Reward directly. The purchase and reward tests change the player data held
 * by GameManager, then compare the live values with the texts in the rows and with a fresh load
 * from SaveSystem. The menu has to be loaded first, because the tests reach the pages through
 * UIMenu and the data through GameManager.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/meta/SaveSystem.h"
#include "game/meta/UIAblities.h"
#include "game/meta/UIAchievement.h"
#include "game/meta/UIShop.h"
#include "game/ui/UIMenu.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Reads the text on the object at the path or, failing that, on its child named Text, so a button
// can be named without knowing where its label sits. A wrong path yields a marker string that
// fails the comparison instead of a null access.
std::string TextIn(engine::GameObject* row, const char* path) {
    engine::Transform* t = row->transform.Find(path);
    if (!t) return "<none>";
    if (auto* text = t->gameObject->GetComponent<engine::Text>()) return text->text;
    engine::Transform* inner = t->Find("Text");
    auto* text = inner ? inner->gameObject->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<none>";
}

// The child must exist, as the result of Find is used unchecked. Only the child's own flag is
// read, so a hidden parent does not change the answer.
bool Active(engine::GameObject* row, const char* child) {
    return row->transform.Find(child)->gameObject->activeSelf();
}

class MenuPagesTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        LoadMenu();
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
    }
    template <class T>
    T* Open(const char* page) {
        engine::Transform* canvas = &UIMenu::Instance()->gameObject->transform;
        engine::GameObject* ob = canvas->Find(page)->gameObject;
        // The page is switched on before its component is handed out, since callers read its rows
        // at once without running a frame.
        ob->SetActive(true);
        return ob->GetComponent<T>();
    }
    Ability* Power() { return gm->playerData.GetAbility(AbilityName::Power); }
    GameManager* gm = nullptr;
};

TEST_F(MenuPagesTest, AbilitiesAreBoughtWithGoldUpToTheirTopLevel) {
    // One coin short of the first price: the purchase is refused at 199, and at 200 it goes
    // through and leaves 0.
    gm->playerData.Coin = 199;
    auto* page = Open<UIAblities>("UIAblities");
    // One ability in the player data has no row on this page.
    ASSERT_EQ(page->rows.size(), gm->playerData.abilities.size() - 1);
    UIAblities::Row* row = page->FindRow(AbilityName::Power);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextIn(row->ob, "NameTxt"), "Power");
    EXPECT_TRUE(Active(row->ob, "lockImg"));

    engine::LogCapture log;
    page->Buy(0);
    EXPECT_TRUE(log.Contains("Don't enough money"));
    EXPECT_EQ(gm->playerData.Coin, 199);
    EXPECT_EQ(Power()->level, 0);

    gm->UpdateCoin(1);
    page->Buy(0);
    EXPECT_EQ(gm->playerData.Coin, 0);
    EXPECT_EQ(Power()->level, 1);
    EXPECT_EQ(TextIn(row->ob, "LevelTxt"), "Lv. 1");
    EXPECT_EQ(TextIn(row->ob, "BuyBtn"), "400");
    EXPECT_FALSE(Active(row->ob, "lockImg"));
    EXPECT_EQ(row->text, "Increase attack damage 5%");
    // Saved at once: a fresh load sees the level and the spent gold.
    PlayerData saved = SaveSystem::LoadPlayer();
    EXPECT_EQ(saved.GetAbility(AbilityName::Power)->level, 1);
    EXPECT_EQ(saved.Coin, 0);

    gm->playerData.Coin = 1000000;
    // Level 1 is already bought, so nine more purchases reach the top level of 10.
    for (int i = 0; i < 9; ++i) page->Buy(0);
    EXPECT_EQ(Power()->level, 10);
    EXPECT_EQ(TextIn(row->ob, "LevelTxt"), "Max");
    EXPECT_FALSE(Active(row->ob, "BuyBtn"));
    const int coin = gm->playerData.Coin;
    page->Buy(0);  // the hidden button: nothing more is taken
    EXPECT_EQ(gm->playerData.Coin, coin);
}

TEST_F(MenuPagesTest, RecoverReadsAsAPlainNumber) {
    Ability* recover = gm->playerData.GetAbility(AbilityName::Recover);
    recover->level = 2;
    recover->value = Ability::LevelValue(recover->valueBase, 2);
    // The description ends in the bare value, with no percent sign such as Power's text has.
    EXPECT_EQ(UIAblities::Describe(*recover), recover->describle + " 2");
}

TEST_F(MenuPagesTest, AClaimPaysOnceAndMovesTheKindToItsNextTier) {
    auto kills = gm->playerData.GetAchievement(1);
    ASSERT_NE(kills, nullptr);
    // 130 is enough for the first tier but not for the second, so exactly one claim can pay.
    kills->value = 130;
    // Kept before the claim, because afterwards the slot holds the next tier with a reward of its
    // own.
    const int reward = kills->goldReward;
    auto* page = Open<UIAchievement>("UIAchievement");
    ASSERT_EQ(page->AchievementList.size(), gm->playerData.CurrentAchievements.size());
    engine::GameObject* row = page->AchievementList[1].ob;
    EXPECT_TRUE(Active(row, "GetRewardBtn"));
    EXPECT_FALSE(Active(row, "BlockBtn"));

    const int coin = gm->playerData.Coin;
    page->Claim(1);
    EXPECT_EQ(gm->playerData.Coin, coin + reward);
    page->Claim(1);  // the next tier is not reached yet: nothing more
    EXPECT_EQ(gm->playerData.Coin, coin + reward);
    auto next = gm->playerData.CurrentAchievements[1];
    EXPECT_EQ(next->level, 2);
    // The count carries over into the new tier instead of starting again from 0.
    EXPECT_EQ(next->value, 130);
    EXPECT_EQ(TextIn(row, "Text/DescribleTxt"), "Kill 130/" + std::to_string(next->target) + " enemies");
    EXPECT_FALSE(Active(row, "GetRewardBtn"));
    EXPECT_TRUE(Active(row, "BlockBtn"));
    EXPECT_EQ(TextIn(row, "BlockBtn"), std::to_string(next->goldReward));
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, coin + reward);
}

TEST_F(MenuPagesTest, TheShopPaysForAWatchedVideoOnly) {
    auto* shop = Open<UIShop>("UIShop");
    ASSERT_NE(shop->row, nullptr);
    EXPECT_EQ(TextIn(shop->row, "earnTxt"), "1000");
    const int coin = gm->playerData.Coin;
    shop->WatchVideo();  // no video is ready on this platform yet
    EXPECT_EQ(gm->playerData.Coin, coin);
    // Reward is called directly in place of a finished video; three calls at 1000 each add 3000,
    // and the saved data must agree.
    for (int i = 0; i < 3; ++i) shop->Reward();
    EXPECT_EQ(gm->playerData.Coin, coin + 3000);
    EXPECT_EQ(SaveSystem::LoadPlayer().Coin, coin + 3000);
}

}  // namespace
