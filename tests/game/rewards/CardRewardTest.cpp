/*
 * Drives the three-card offer of a run through the HUD that HudFixture builds, and checks what is
 * dealt, what a pick grants and when the panel closes. Cards are filled by SpawnCard or by a
 * direct Set call, then taken through OnCardClick or Pick, and Frames and Seconds move the clock
 * so that the closing can finish before its results are read. The record maps in data, the
 * character and the run's gold carry over from step to step, so the order of calls inside a test
 * matters. Deals are random, so tests repeat them and check either a rule for each deal or a share
 * within a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ApplovinBridge.h"
#include "game/skills/SkillNameText.h"
#include "game/ui/HudFixture.h"

using namespace game;
using hudtest::HudFixture;
using Kind = CardItem::Kind;

namespace {

// Every skill of the tables: the offer deals them all.
const std::set<SkillName> kWithManagers = [] {
    // The walk from 0 up to None relies on None being the last value and on the values having no
    // gaps. A skill added before None joins the set by itself, and the first-offer test then
    // demands that it is dealt.
    std::set<SkillName> all;
    for (int i = 0; i < static_cast<int>(SkillName::None); ++i) all.insert(static_cast<SkillName>(i));
    return all;
}();

// Build leaves the run's first offer open, with the character at level 1 and three free rerolls to
// spend, so a test can click a card right away.
class CardRewardTest : public HudFixture {
protected:
    void SetUp() override { Build(); }
    // Goes up by one when a card brings a skill or a passive to its top level. Tests compare it
    // with an earlier reading, not with a fixed number.
    int Achievement() { return GameManager::Instance()->playerData.GetAchievement(0)->value; }
    // A snapshot of what the cards show.
    std::vector<std::string> Shown() const {
        // Two snapshots are equal when all three cards read the same in the same order, so a
        // redraw that happens to land on the same cards looks like no redraw at all.
        std::vector<std::string> out;
        for (int i = 0; i < 3; ++i)
            out.push_back(cards->Card(i)->NameTxt->text + "|" + cards->Card(i)->DescribleTxt->text);
        return out;
    }
    // The level has to be set before SpawnCard, because the mix of skill and passive cards depends
    // on it.
    void Deal(int level) {
        character->Level = level;
        cards->SpawnCard();
    }
};

}  // namespace

// With 17 skills and three different ones per deal, an even draw would miss a given skill in all
// 200 deals with a chance of (14/17)^200, which is practically nil. That is why the union of the
// deals can be compared with the whole set.
TEST_F(CardRewardTest, TheFirstOfferShowsThreeDifferentNewSkillsThatCanBeGranted) {
    ASSERT_TRUE(hud->UICardRewardOb->activeSelf());
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
    EXPECT_EQ(cards->HPtext->text, "100/100");
    std::set<SkillName> seen;
    for (int deal = 0; deal < 200; ++deal) {
        // The first pass looks at the offer that Build itself opened; only the later ones deal
        // again.
        if (deal > 0) cards->SpawnCard();
        std::set<SkillName> names;
        for (int i = 0; i < 3; ++i) {
            CardItem* card = cards->Card(i);
            ASSERT_EQ(card->kind, Kind::Skill);
            ASSERT_TRUE(kWithManagers.count(card->skill)) << SkillNameText(card->skill);
            names.insert(card->skill);
            EXPECT_TRUE(card->New->activeSelf());
            EXPECT_TRUE(card->NewRedImg->activeSelf());
            EXPECT_FALSE(card->NewBlueImg->activeSelf());
            EXPECT_FALSE(card->Level->activeSelf());
            EXPECT_EQ(card->NameTxt->text, UICardReward::GetSkillNameUI(card->skill));
            EXPECT_EQ(card->AvatarImg->sprite, "skill/" + std::string(SkillNameText(card->skill)));
            EXPECT_EQ(card->background->sprite, cards->SkillBg);
        }
        // The set swallows duplicates, so a size of 3 proves that the three skills differ.
        ASSERT_EQ(names.size(), 3u);
        seen.insert(names.begin(), names.end());
    }
    EXPECT_EQ(seen, kWithManagers);
}

TEST_F(CardRewardTest, APickGrantsAtOnceAndTheLevelUpComesAsThePanelCloses) {
    CardItem* chosen = cards->Card(1);
    // Copied before the click, since the card object is reused by later deals.
    const SkillName name = chosen->skill;
    engine::LogCapture log;
    cards->OnCardClick(chosen);
    // Granted at once: owned, its level taken from the table, the manager awake.
    EXPECT_EQ(skills->DictSkinSelected().count(name), 1u);
    // The available map holds the level now owned, while the front of the remaining records is the
    // next one to offer. After a first pick they therefore read 1 and 2.
    EXPECT_EQ(data->dictSkillAvailable.at(name)->level, 1);
    EXPECT_EQ(data->dictSkillExits.at(name).front()->level, 2);
    EXPECT_EQ(cards->dictSkillCurrent.at(name)->level, 1);
    EXPECT_TRUE(log.Contains("Card picked: " + std::string(SkillNameText(name)) + " level 1"));
    // The press: the other cards dim, the chosen one squeezes on real time.
    EXPECT_FALSE(chosen->DisableImg->activeSelf());
    EXPECT_TRUE(cards->Card(0)->DisableImg->activeSelf());
    EXPECT_TRUE(cards->Card(2)->DisableImg->activeSelf());
    Frames(2);
    EXPECT_LT(chosen->transform()->localScale().x, 0.9f);
    // Taps while the panel closes change nothing.
    const SkillName other = cards->Card(0)->skill;
    cards->OnCardClick(cards->Card(0));
    EXPECT_EQ(skills->DictSkinSelected().count(other), 0u);
    // Half a second on, the squeeze is over and the panel is far down but still open, so the level
    // is still 1. After 0.2 seconds more the panel is closed and back at y 0, and the level has
    // risen. This is why other tests wait 0.7 seconds after a click.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(chosen->transform()->localScale().x, 1);
    auto* rect = cards->GetComponent<engine::RectTransform>();
    EXPECT_LT(rect->anchoredPosition.y, -500);  // sliding away
    EXPECT_EQ(character->Level, 1);
    Seconds(0.2);
    EXPECT_FALSE(hud->UICardRewardOb->activeSelf());
    EXPECT_EQ(character->Level, 2);
    EXPECT_TRUE(cards->CanClick);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    // The offer never resumes the run: the player's touch does.
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
}

// Which kinds the three cards can be, for loadouts from empty to exhausted.
struct DealCase {
    const char* name;
    int level;
    // Runs once after Build and before the first deal, to hand out the skills and passives of the
    // case.
    std::function<void(HudFixture&)> setup;
    std::vector<std::set<Kind>> allowed;  // per card
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DealCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const DealCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no SetUp of its own, so the test body must call Build before it runs the setup of the case.
class CardDealTest : public HudFixture, public ::testing::WithParamInterface<DealCase> {};

TEST_P(CardDealTest, EveryCardIsOneThatCanBeGranted) {
    Build();
    const DealCase& c = GetParam();
    c.setup(*this);
    // Nothing is picked between deals, so the loadout stays as the setup left it and all 60 deals
    // have to obey the same allowed sets.
    for (int deal = 0; deal < 60; ++deal) {
        character->Level = c.level;
        cards->SpawnCard();
        std::set<SkillName> skillsShown;
        std::set<PassiveName> passivesShown;
        for (int i = 0; i < 3; ++i) {
            CardItem* card = cards->Card(i);
            ASSERT_TRUE(card->gameObject->activeSelf());
            ASSERT_TRUE(c.allowed[static_cast<size_t>(i)].count(card->kind))
                << "card " << i << " deal " << deal;
            if (card->kind == Kind::Skill) {
                // Repeats are ruled out only among skills and among passives; two heal or two gold
                // cards in one deal are accepted.
                EXPECT_TRUE(skillsShown.insert(card->skill).second) << "a skill shown twice";
                EXPECT_TRUE(kWithManagers.count(card->skill));
                ASSERT_TRUE(card->skillRecord);
                // The card must hold the very record at the front of the remaining levels. A skill
                // at its top level has no entry in this map, so offering one would make at() throw
                // and fail the test.
                EXPECT_EQ(card->skillRecord, data->dictSkillExits.at(card->skill).front());
            }
            if (card->kind == Kind::Passive) {
                EXPECT_TRUE(passivesShown.insert(card->passive).second) << "a passive shown twice";
                ASSERT_TRUE(card->passiveRecord);
                EXPECT_EQ(card->passiveRecord, data->dictPassiveExits.at(card->passive).front());
            }
        }
    }
}

namespace {

// These sets say what a card may be, not what has to turn up: kEither is also satisfied by 60
// skills in a row.
const std::set<Kind> kSkill{Kind::Skill};
const std::set<Kind> kPassive{Kind::Passive};
const std::set<Kind> kEither{Kind::Skill, Kind::Passive};
// Heal and gold share one set because the choice between them is random.
const std::set<Kind> kOther{Kind::Heal, Kind::Gold};

// Six passives make a full loadout, after which only owned ones can be offered again. At level 5
// none of them has a level left, so no passive card is possible.
void MaxEveryPassive(HudFixture& f) {
    for (int p = 0; p < 6; ++p) f.Own(static_cast<PassiveName>(p), 5);
}

}  // namespace

// The level alone shifts the mix: at 1 all three cards are skills, at 6 cards 1 and 2 may be
// passives, and at 30 card 1 has to be one. The last argument turns each case's name into a test
// name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, CardDealTest,
    ::testing::Values(DealCase{"empty_run", 1, [](HudFixture&) {}, {kSkill, kSkill, kSkill}},
                      DealCase{"level_six", 6, [](HudFixture&) {}, {kSkill, kEither, kEither}},
                      DealCase{"level_thirty", 30, [](HudFixture&) {}, {kSkill, kPassive, kEither}},
                      // Every skill that has a manager is at its top level: skill cards turn into passives.
                      DealCase{"skills_done",
                               3,
                               [](HudFixture& f) {
                                   for (SkillName n : kWithManagers) f.Own(n, 5);
                               },
                               {kPassive, kPassive, kPassive}},
                      // Six passives owned at the top and nothing left of the skills: heal or gold only.
                      DealCase{"all_done",
                               8,
                               [](HudFixture& f) {
                                   for (SkillName n : kWithManagers) f.Own(n, 5);
                                   MaxEveryPassive(f);
                               },
                               {kOther, kOther, kOther}},
                      // A full loadout with one skill left to grow: card 0 shows it, the other skill draws
                      // collide 101 times and fall back to passives.
                      DealCase{"one_skill_left",
                               3,
                               [](HudFixture& f) {
                                   // Blade at 3 still has levels 4 and 5 to offer. With the five
                                   // skills below it makes six, which fills the loadout and keeps
                                   // new skills out.
                                   f.Own(SkillName::Blade, 3);
                                   for (SkillName n :
                                        {SkillName::Shuriken, SkillName::Nova, SkillName::RockFlyAround,
                                         SkillName::Barrel, SkillName::Cyclone})
                                       f.Own(n, 5);
                               },
                               {kSkill, kPassive, kPassive}},
                      // Six passives owned, one of them not at the top: passive cards only offer that one, so
                      // the second passive card of a deal falls back to heal or gold.
                      DealCase{"full_passives",
                               40,
                               [](HudFixture& f) {
                                   for (SkillName n : kWithManagers) f.Own(n, 5);
                                   // Takes the enum values 0 to 4, so Dodge must lie outside them
                                   // for the count to reach six.
                                   for (int p = 0; p < 5; ++p) f.Own(static_cast<PassiveName>(p), 5);
                                   f.Own(PassiveName::Dodge, 2);
                               },
                               {kPassive, kOther, kOther}}),
    [](const ::testing::TestParamInfo<DealCase>& info) { return std::string(info.param.name); });

TEST_F(CardRewardTest, FromLevelSixCardOneLeansToPassivesAndCardTwoIsEven) {
    int passive1 = 0, passive2 = 0;
    const int deals = 600;
    for (int i = 0; i < deals; ++i) {
        Deal(6);
        passive1 += cards->Card(1)->kind == Kind::Passive;
        passive2 += cards->Card(2)->kind == Kind::Passive;
    }
    // Each comparison above added 1 or 0, so 456 passives in 600 deals give 0.76. For independent
    // deals a share near one half spreads by about 0.02 over 600, so the band of 0.06 is roughly
    // three times that; fewer deals would need a wider one.
    EXPECT_NEAR(passive1 / double(deals), 0.76, 0.06);
    EXPECT_NEAR(passive2 / double(deals), 0.51, 0.06);
}

TEST_F(CardRewardTest, CardsReadTheirTextsAndBadges) {
    // A skill taken on a card is offered next at level 2, described from the level-1 values.
    cards->SetSkillCard(SkillName::Blade, cards->Card(0));
    cards->OnCardClick(cards->Card(0));
    // Long enough for the panel to close and accept clicks again.
    Seconds(0.7);
    CardItem* card = cards->Card(0);
    cards->SetSkillCard(SkillName::Blade, card);
    EXPECT_EQ(card->NameTxt->text, "Throw Knife");
    EXPECT_EQ(
        card->DescribleTxt->text,
        "DAMAGE: \n110 + <color=green>20</color> \n COOLDOWN: \n3.5 - <color=red>0.5</color> \n KNIFE: \n1 + "
        "<color=green>1</color>");
    EXPECT_FALSE(card->New->activeSelf());
    EXPECT_TRUE(card->Level->activeSelf());
    // Skills show their level in the yellow text and passives in the blue one, so only one of the
    // two may be active.
    EXPECT_TRUE(card->LevelYellowTxt->gameObject->activeSelf());
    EXPECT_FALSE(card->LevelBlueTxt->gameObject->activeSelf());
    EXPECT_EQ(card->LevelYellowTxt->text, "Level: 2");

    CardItem* passive = cards->Card(1);
    cards->SetPassieCard(PassiveName::DMGBoost, passive);
    EXPECT_EQ(passive->NameTxt->text, "Damage");
    EXPECT_EQ(passive->DescribleTxt->text, " Increase 10% DMG");
    EXPECT_EQ(passive->background->sprite, cards->PassiveBg);
    EXPECT_TRUE(passive->New->activeSelf());
    EXPECT_TRUE(passive->NewBlueImg->activeSelf());
    EXPECT_FALSE(passive->NewRedImg->activeSelf());
    EXPECT_EQ(passive->AvatarImg->sprite, "passive/DMGBoost");

    // The gold and heal cards.
    std::set<std::string> others;
    // Each call chooses heal or gold at random, and forty calls make it all but certain that both
    // appear. Comparing the whole set also fails if a third text ever turns up.
    for (int i = 0; i < 40; ++i) {
        cards->CreateItemOther(2);
        CardItem* other = cards->Card(2);
        others.insert(other->NameTxt->text + "|" + other->DescribleTxt->text);
        EXPECT_FALSE(other->New->activeSelf());
        EXPECT_FALSE(other->Level->activeSelf());
        EXPECT_EQ(other->background->sprite, cards->SkillBg);
    }
    EXPECT_EQ(others, (std::set<std::string>{"Health HP|Health 30% Max HP", "Gold|Gold + 300"}));
}

TEST_F(CardRewardTest, TopLevelsCountTheAchievementAndAreNeverOfferedAgain) {
    Pick(0);
    // Blade is left one level below the top of 5 and Dodge two below, so the picks that follow
    // walk through the last steps of both.
    Own(SkillName::Blade, 4);
    Own(PassiveName::Dodge, 3);
    const int before = Achievement();

    // Pick closes the panel, so it is opened by hand before each further pick.
    hud->UICardRewardOb->SetActive(true);
    cards->SetPassieCard(PassiveName::Dodge, cards->Card(1));
    EXPECT_EQ(cards->Card(1)->LevelBlueTxt->text, "Level: 4");
    Pick(1);
    EXPECT_EQ(Achievement(), before);  // level 4 is not the top

    hud->UICardRewardOb->SetActive(true);
    cards->SetSkillCard(SkillName::Blade, cards->Card(0));
    // The card for level 5 reads Max where lower ones show a number.
    EXPECT_EQ(cards->Card(0)->LevelYellowTxt->text, "Max");
    Pick(0);
    EXPECT_EQ(Achievement(), before + 1);
    // The remaining records and the list of names are separate containers, and both have to lose
    // the skill.
    EXPECT_EQ(data->dictSkillExits.count(SkillName::Blade), 0u);
    EXPECT_EQ(std::count(data->listSkillExits.begin(), data->listSkillExits.end(), SkillName::Blade), 0);

    hud->UICardRewardOb->SetActive(true);
    cards->SetPassieCard(PassiveName::Dodge, cards->Card(2));
    EXPECT_EQ(cards->Card(2)->LevelBlueTxt->text, "Max");
    Pick(2);
    EXPECT_EQ(Achievement(), before + 2);
    // Five levels of 4 percent each.
    EXPECT_FLOAT_EQ(character->Dodge, 0.2f);

    for (int i = 0; i < 100; ++i) {
        Deal(8);
        for (int c = 0; c < 3; ++c) {
            // Both fields are read whatever the card's kind, so a deal must also replace what an
            // earlier card left behind: card 2, for one, last held Dodge.
            EXPECT_NE(cards->Card(c)->skill, SkillName::Blade);
            EXPECT_NE(cards->Card(c)->passive, PassiveName::Dodge);
        }
    }
}

TEST_F(CardRewardTest, PassiveHealAndGoldCardsGrantTheirRewards) {
    cards->SetPassieCard(PassiveName::MaxHealthBoost, cards->Card(0));
    Pick(0);
    // The first level adds 10 percent to the starting 100.
    EXPECT_FLOAT_EQ(character->currentMaxHealth, 110);
    EXPECT_EQ(data->dictPassiveAvailable.at(PassiveName::MaxHealthBoost)->level, 1);
    EXPECT_EQ(
        hud->PassiveSlot1->GetChild(0)->Find("LevelTxt")->gameObject->GetComponent<engine::Text>()->text,
        "Lv.1");

    // CreateItemOther takes no wish for a kind, so card 1 is redrawn until the wanted one comes
    // up.
    auto pickOther = [&](Kind kind) {
        hud->UICardRewardOb->SetActive(true);
        do cards->CreateItemOther(1);
        while (cards->Card(1)->kind != kind);
        Pick(1);
    };
    // 50 + 33 stays below the maximum of 110, so the whole heal is visible in the result.
    character->currentHealth = 50;
    pickOther(Kind::Heal);
    EXPECT_FLOAT_EQ(character->currentHealth, 83);  // 30 % of 110
    pickOther(Kind::Gold);
    EXPECT_EQ(runData->goldEarn, 300);
    // The gold is checked right after the pick and the counter's text only after this wait, so the
    // test pins the final text and not how it gets there.
    Seconds(0.6);
    EXPECT_EQ(hud->cointTxt->text, "300");
}

TEST_F(CardRewardTest, AChestUpgradeLeavesTheCardsOnTheLastLevelChosenOnACard) {
    cards->SetSkillCard(SkillName::Blade, cards->Card(0));
    Pick(0);
    // The chest takes level 2 without the offer's knowledge.
    Own(SkillName::Blade, 2);
    hud->UICardRewardOb->SetActive(true);
    cards->SetSkillCard(SkillName::Blade, cards->Card(0));
    // The badge follows the next remaining record, so it counts the chest's level. Damage and
    // cooldown below still read 110 and 3.5, the level 1 values, while the knife line already
    // starts from 2.
    EXPECT_EQ(cards->Card(0)->LevelYellowTxt->text, "Level: 3");
    EXPECT_EQ(
        cards->Card(0)->DescribleTxt->text,
        "DAMAGE: \n110 + <color=green>20</color> \n COOLDOWN: \n3.5 - <color=red>0.5</color> \n KNIFE: \n2 + "
        "<color=green>1</color>");
}

TEST_F(CardRewardTest, FreeRerollsRunOutThenThePaidOneWithoutAVideoKeepsTheCards) {
    // Created before the first reroll, so that all three analytics lines fall into the capture.
    engine::LogCapture log;
    EXPECT_TRUE(cards->FreeRollBtn->gameObject->activeSelf());
    EXPECT_FALSE(cards->RerollBtn->gameObject->activeSelf());
    auto remain = [&] {
        return cards->FreeRollBtn->Find("timeRemain")->gameObject->GetComponent<engine::Text>()->text;
    };
    // Starts from three free rerolls. The character is still at level 1, so each redeal must again
    // be three skills.
    for (int left : {2, 1, 0}) {
        cards->FreeRerollBtn();
        EXPECT_EQ(remain(), "Time remain: " + std::to_string(left));
        EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Skill, Kind::Skill, Kind::Skill}));
    }
    EXPECT_FALSE(cards->FreeRollBtn->gameObject->activeSelf());
    EXPECT_TRUE(cards->RerollBtn->gameObject->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "analytics: FreeReroll_Skill"), 3);
    // With none left, a further call must leave the count at 0 and not take it to -1.
    cards->FreeRerollBtn();
    EXPECT_EQ(cards->freeTime, 0);

    // The paid reroll asks for a video; with none ready the deal stays as it is.
    e.CreateGameObject("ApplovinBridge")->AddComponent<ApplovinBridge>();
    const auto before = Shown();
    // Goes through the button's own click event, so the wiring of the button is tested as well.
    cards->RerollBtn->gameObject->GetComponent<engine::Button>()->onClick.Invoke();
    Seconds(1);
    EXPECT_TRUE(log.Contains("analytics: Reroll_Skill"));
    EXPECT_TRUE(log.Contains("Ad not ready"));
    EXPECT_EQ(Shown(), before);

    // Later offers of the run keep the paid button.
    Pick(0);
    // A new offer does not refill the free rerolls.
    hud->ShowCardReward();
    EXPECT_FALSE(cards->FreeRollBtn->gameObject->activeSelf());
    EXPECT_TRUE(cards->RerollBtn->gameObject->activeSelf());
}

TEST_F(CardRewardTest, TwoLevelUpsOpenTwoOffersAndTheRunWaitsForTheTouch) {
    Pick(0);
    // The first pick ended at level 2; the run has to move again before experience is added.
    hud->ContinuesGame2();
    // The two levels cost 14 + 21 = 35 of the 40 points. The offers come one after the other, and
    // each closing panel is worth one level.
    character->UpdateExp(40);  // enough for levels 3 and 4 (14, then 21 more)
    EXPECT_EQ(e.time.timeScale, 1);
    Seconds(1);
    ASSERT_TRUE(hud->UICardRewardOb->activeSelf());
    EXPECT_EQ(e.time.timeScale, 0);
    Pick(0);
    EXPECT_EQ(character->Level, 3);
    Seconds(1);
    ASSERT_TRUE(hud->UICardRewardOb->activeSelf());
    Pick(0);
    EXPECT_EQ(character->Level, 4);
    // The wait shows that the run does not restart by itself once the last offer is gone.
    Seconds(2);
    EXPECT_TRUE(hud->IsPause);
    EXPECT_EQ(e.time.timeScale, 0);
    hud->ContinuesGame2();
    EXPECT_EQ(e.time.timeScale, 1);
}

TEST_F(CardRewardTest, TapsOnTheScreenPickCardsAndReroll) {
    auto tap = [&](engine::GameObject* target) {
        // The rectangle is read from the layout, which must be brought up to date first or the tap
        // could miss its target.
        engine::UISystem::Get(e).UpdateLayout();
        engine::Rect r = target->GetComponent<engine::RectTransform>()->screenRect();
        engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        auto& in = engine::Input::Get(e);
        // Press and release share pointer id 1 and fall in separate frames, so the UI sees them as
        // one complete tap.
        in.PushPointer({1, engine::PointerEvent::Phase::Down, at});
        Frames(1);
        in.PushPointer({1, engine::PointerEvent::Phase::Up, at});
        Frames(1);
    };
    Seconds(1);  // the cards have slid in
    tap(cards->FreeRollBtn->gameObject);
    EXPECT_EQ(cards->freeTime, 2);
    // Read after the reroll, which has replaced the cards.
    const SkillName chosen = cards->Card(2)->skill;
    tap(cards->Card(2)->gameObject);
    EXPECT_EQ(skills->DictSkinSelected().count(chosen), 1u);
    Seconds(0.7);
    EXPECT_EQ(character->Level, 2);
    EXPECT_FALSE(hud->UICardRewardOb->activeSelf());
}

TEST_F(CardRewardTest, TheHealthPictureShowsWholeNumbers) {
    character->currentMaxHealth = 120;
    character->currentHealth = 57.9f;
    cards->UpdateHpImg();
    // The text cuts the fraction off, so 57.9 shows as 57 and not 58, while the bar keeps the
    // exact share of 0.4825.
    EXPECT_EQ(cards->HPtext->text, "57/120");
    EXPECT_NEAR(cards->HpImg->fillAmount, 57.9f / 120, 1e-5);
}

// A free reroll pressed while the panel slides away still redraws and spends one; the pick
// already granted stays, and the panel closes as it would.
TEST_F(CardRewardTest, AFreeRerollWhileThePanelClosesRedrawsAndSpendsOne) {
    // Kept here because the reroll below overwrites the card.
    const SkillName chosen = cards->Card(0)->skill;
    cards->OnCardClick(cards->Card(0));
    ASSERT_FALSE(cards->CanClick);
    const auto before = Shown();
    int redrawn = 0;
    // A redraw can land on the same three cards, so up to three are tried, as many as there are
    // free ones. Each try is counted, and if the first already differs, freeTime ends at 2.
    for (int attempt = 0; attempt < 3 && Shown() == before; ++attempt) {
        cards->FreeRerollBtn();
        ++redrawn;
    }
    EXPECT_NE(Shown(), before);
    EXPECT_EQ(cards->freeTime, 3 - redrawn);
    Seconds(0.7);
    EXPECT_FALSE(hud->UICardRewardOb->activeSelf());
    EXPECT_EQ(skills->DictSkinSelected().count(chosen), 1u);
    EXPECT_EQ(character->Level, 2);
}
