#include <gtest/gtest.h>

#include <string>

#include "game/player/Treasure.h"
#include "game/rewards/UISkillSelected.h"
#include "game/rewards/UITreasure.h"
#include "game/ui/HudFixture.h"

using namespace game;
using hudtest::HudFixture;

namespace {

class TreasureTest : public HudFixture {
protected:
    void SetUp() override {
        Build();
        // The run's first offer is closed without a pick: the chest is what is tested.
        hud->UICardRewardOb->SetActive(false);
        treasure = hud->UITreasure->GetComponent<UITreasure>();
        ASSERT_NE(treasure, nullptr);
    }
    std::string Name(int i) const { return Text(i, "NameTxt"); }
    std::string Level(int i) const { return Text(i, "LevelTxt"); }
    std::string Text(int i, const char* part) const {
        return treasure->Item(i)->Find(part)->gameObject->GetComponent<engine::Text>()->text;
    }
    // Opens the panel and deals as the opening does, then lets the covers spin to the end.
    void Deal() {
        hud->UITreasure->SetActive(true);
        treasure->GetTreasure();
        Seconds(1.2);
    }
    UITreasure* treasure = nullptr;
};

TEST_F(TreasureTest, AChestPausesOpensAfterItsAnimationAndShowsTheButtonsAfterTheRoll) {
    Own(SkillName::Blade, 1);
    hud->ContinuesGame2();
    ASSERT_FALSE(hud->IsPause);
    Treasure chest;
    chest.Effect();
    Frames(1);
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
    EXPECT_TRUE(treasure->UITreasureAnim->activeSelf());
    EXPECT_FALSE(hud->UITreasure->activeSelf());
    Seconds(2.3);  // real time: the opening runs while the game stands still
    EXPECT_FALSE(treasure->UITreasureAnim->activeSelf());
    ASSERT_TRUE(hud->UITreasure->activeSelf());
    EXPECT_TRUE(treasure->IsRolling());
    EXPECT_FALSE(treasure->ClaimOb->activeSelf());
    Seconds(1.2);
    EXPECT_FALSE(treasure->IsRolling());
    EXPECT_TRUE(treasure->ClaimOb->activeSelf());
    EXPECT_TRUE(treasure->ClaimAllOb->activeSelf());
    EXPECT_EQ(Name(0), "Blade");
    EXPECT_EQ(Level(0), "Lv:2");

    treasure->ClaimBtn();
    EXPECT_FALSE(hud->UITreasure->activeSelf());
    EXPECT_TRUE(hud->IsPause);  // until the player touches the stick
    EXPECT_EQ(data->dictSkillAvailable.at(SkillName::Blade)->level, 2);
}

// No passive owned and one skill at level 3: levels 4 and 5 on the first two cards, and the third
// card, with nothing of the skill left, turns into a passive draw that finds none: gold.
TEST_F(TreasureTest, CardsTakeSuccessiveLevelsAndFallBackToGold) {
    Own(SkillName::Nova, 3);
    Deal();
    EXPECT_EQ(Name(0), "Nova");
    EXPECT_EQ(Level(0), "Lv:4");
    EXPECT_EQ(Name(1), "Nova");
    EXPECT_EQ(Level(1), "Lv:5");
    EXPECT_EQ(Name(2), "Gold");
    EXPECT_FALSE(treasure->cardIsSkill[2]);
    EXPECT_EQ(treasure->passiveNameNext[2], PassiveName::None);

    // Claim all grants in order: both levels, then the gold.
    const int gold = runData->goldEarn;
    treasure->ClaimAll();
    EXPECT_EQ(data->dictSkillAvailable.at(SkillName::Nova)->level, 5);
    EXPECT_EQ(data->dictSkillExits.count(SkillName::Nova), 0u);
    EXPECT_EQ(runData->goldEarn, gold + treasure->coinReward);
}

TEST_F(TreasureTest, APassiveAtLevelFourFillsOneCardAndTheRestPayGold) {
    Own(PassiveName::Dodge, 4);
    Deal();
    int fives = 0, golds = 0;
    for (int i = 0; i < 3; ++i) {
        if (Level(i) == "Lv:5") ++fives;
        if (Name(i) == "Gold") ++golds;
    }
    EXPECT_EQ(fives, 1);
    EXPECT_EQ(golds, 2);
    // Claim takes the first card only, whatever it shows.
    const int gold = runData->goldEarn;
    const bool firstIsPassive = Name(0) == "Dodge";
    treasure->ClaimBtn();
    if (firstIsPassive) {
        EXPECT_EQ(data->dictPassiveAvailable.at(PassiveName::Dodge)->level, 5);
        EXPECT_EQ(runData->goldEarn, gold);
    } else {
        EXPECT_EQ(data->dictPassiveAvailable.at(PassiveName::Dodge)->level, 4);
        EXPECT_EQ(runData->goldEarn, gold + 300);
    }
}

TEST_F(TreasureTest, NothingOwnedDealsGoldAtOnceAndTheRollNeverShowsTheBall) {
    Deal();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Name(i), "Gold");
    EXPECT_TRUE(treasure->ClaimOb->activeSelf());

    Own(SkillName::Blade, 1);
    hud->UITreasure->SetActive(true);
    treasure->GetTreasure();
    const std::string ball = UISkillSelected::Instance()->GetSpriteSkill(SkillName::BouncingBall);
    auto* fake = treasure->Item(0)->Find("fake")->gameObject->GetComponent<engine::Image>();
    for (int f = 0; f < 70; ++f) {
        Frames(1);
        EXPECT_NE(fake->sprite, ball);
    }
}

}  // namespace
