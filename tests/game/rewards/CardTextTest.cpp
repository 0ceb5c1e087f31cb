/*
 * Pins the texts that CardText writes on the cards, character by character, with their colour
 * tags, line breaks and uneven spaces. The functions are called directly with hand-made values, so
 * neither a HUD nor a running game is needed. A description is chosen by name and level and filled
 * from the current values: level 1 introduces the skill or passive, and higher levels show the
 * present value next to the step. The longer tests are tables of cases, so a changed wording means
 * changing its row here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewards/CardText.h"

using namespace game;

namespace {

// Each record is built as level 1 with an empty last argument, yet the cases expect texts of many
// levels: the level handed to DescribleSkill picks the text, not the one in the record. The four
// floats stand in a row, so the compiler will not notice two of them being swapped.
Skill Record(int32_t quantity, float damage, float cooldown, float exitTime, float otherValue) {
    return Skill(1, quantity, damage, cooldown, exitTime, otherValue, "");
}

}  // namespace

TEST(CardTextTest, NumbersPrintInTheirShortestForm) {
    EXPECT_EQ(CardText::Number(100), "100");
    EXPECT_EQ(CardText::Number(7.5f), "7.5");
    EXPECT_EQ(CardText::Number(0.25f), "0.25");
    EXPECT_EQ(CardText::Number(0.1f), "0.1");
    // Multiplying as the passives do must not bring stray digits into the text.
    EXPECT_EQ(CardText::Number(100 * 0.001f), "0.1");
    // Products of the passive tables carry float noise below a float's precision.
    EXPECT_EQ(CardText::Number(100 * 0.3f), "30");
    EXPECT_EQ(CardText::Number(100 * 0.15f), "15");
    EXPECT_EQ(CardText::Number(2.75f), "2.75");
    // The flag picks the colour, green for true and red for false, despite the function's name.
    // Red marks what is taken off, such as a shorter cooldown.
    EXPECT_EQ(CardText::GreenText(50, true), "<color=green>50</color>");
    EXPECT_EQ(CardText::GreenText(0.5f, false), "<color=red>0.5</color>");
}

TEST(CardTextTest, SkillDescriptionsFillTheCurrentValuesIntoEachLevelsText) {
    struct Case {
        SkillName name;
        // The level the card offers, one above the level owned.
        int level;
        // The values held now. For Blade at level 5 these are the 4 knives and 230 damage of the
        // level before, and the text adds the step. At level 1 nothing is owned yet, so the record
        // supplies the figures of the introduction.
        Skill current;
        std::string text;
    };
    // Spaces and line breaks are compared as they stand, so uneven ones must not be tidied. Which
    // field feeds which figure differs by skill: BlackHole prints damage as DPS and the last value
    // as DAMAGE, and Shield prints the exit time. Some figures do not repeat the record at all:
    // the first RockFlyAround text says 3 rocks and CD 8s for a quantity of 2 and a cooldown of 4.
    // The last three rows show that a level outside 1 to 5, or the name None, gives an empty text.
    const std::vector<Case> cases = {
        {SkillName::RockFlyAround, 1, Record(2, 100, 4, 0, 0),
         " Creates 3 rocks that rotate around character. break and knock the enemy away causing 100 damage. "
         "(CD 8s)"},
        // Level 2 keeps its double space, levels 3 and 4 differ by one space each.
        {SkillName::RockFlyAround, 2, Record(2, 100, 4, 0, 0),
         "ROCK + <color=green>1</color> \n  DAMAGE:\n 100 + <color=green>25</color>"},
        {SkillName::RockFlyAround, 3, Record(3, 125, 3.5f, 0, 0),
         "ROCK + <color=green>1</color> \n DAMAGE:\n125 + <color=green>25</color>"},
        {SkillName::FootFire, 1, Record(0, 25, 10, 2, 0),
         " For the next 2 seconds, leave a trail of fire behind you that deal 25 damage every 0,5 seconds "
         "(CD 10s)"},
        {SkillName::Barrel, 5, Record(1, 400, 6, 0, 0),
         "DAMAGE:\n 400 +  <color=green>50</color>  \n COOLDOWN: \n6 -  <color=red>0.5</color>"},
        {SkillName::LightningString, 5, Record(4, 190, 5, 0, 0),
         "DAMAGE: \n190 + <color=green>20</color> \n COOLDOWN:\n 5 -<color=red>0.5</color> \n JUMPING "
         "TARGET: \n4 + "
         "<color=green>1</color>"},
        {SkillName::Cyclone, 5, Record(2, 150, 7, 0, 0),
         "DAMAGE: \n150 + <color=green>50</color> \n COOLDOWN: \n7 - <color=red>1</color> \n TORNADO: \n2 + "
         "<color=green>1</color>"},
        {SkillName::WhirlingBlade, 4, Record(0, 50, 7.5f, 4, 0),
         "DPS: \n50 + <color=green>10</color> \n COOLDOWN: \n7.5 - <color=red>0.25</color> "},
        {SkillName::BoulderCrush, 4, Record(10, 100, 6, 0, 0),
         "AMOUNT OF CASK: \n10 + <color=green>1</color> \n COOLDOWN: \n6 - <color=red>0.5</color> \n DAMAGE "
         "PER CASK: "
         "\n100 + <color=green>25</color>"},
        {SkillName::Blade, 1, Record(1, 110, 3.5f, 0, 0),
         " Throw 1 knife to nearest enemy deal 110 damage (CD 3.5s) "},
        {SkillName::Blade, 5, Record(4, 230, 2.75f, 0, 0),
         "DAMAGE: \n230 + <color=green>30</color> \n COOLDOWN: \n2.75 - <color=red>0.5</color> \n KNIFE: \n4 "
         "+ "
         "<color=green>1</color>"},
        {SkillName::BlackHole, 3, Record(0, 20, 10, 5, 150),
         "DPS: 20 + <color=green>5</color> \n DAMAGE: \n150 + <color=green>50</color> \n BLACK HOLE: \n1 + "
         "<color=green>1</color>"},
        {SkillName::Shield, 4, Record(0, 0.6f, 16, 4, 0), "Invincible: \n4 + <color=green>1</color>"},
        {SkillName::Shuriken, 5, Record(6, 190, 4, 0, 0),
         "DAMAGE: \n190 + <color=green>60</color> \n COOLDOWN: \n4 - <color=red>1</color> \n SHURIKEN: \n6 + "
         "<color=green>2</color>"},
        // The rolling bomb's first card shows its blast, not its rolling damage.
        {SkillName::BouncingBomb, 1, Record(3, 25, 15, 0, 150),
         " Launch a boom that rolling to random direction then explosion at the end dealing 150 damage"},
        {SkillName::Snowstorm, 5, Record(4, 150, 8, 5.5f, 0), "DPS: 150 + <color=green>50</color>"},
        {SkillName::Nova, 1, Record(3, 100, 7.5f, 0, 0),
         " Explosion around the character every 7.5s then knockback enemies dealing 100 damage "},
        {SkillName::Nova, 4, Record(4, 200, 6.5f, 0, 0),
         "DAMAGE: \n200 + <color=green>70</color> \n COOLDOWN: \n6.5 - <color=red>0.5</color>"},
        {SkillName::SnakeRelease, 4, Record(4, 150, 6.5f, 0, 0),
         "DAMAGE: \n150 + <color=green>25</color> \n COOLDOWN: \n6.5 -  <color=red>0.5</color>  \n SNAKE: "
         "\n4 + "
         "<color=green>1</color>"},
        {SkillName::Boomerang, 1, Record(1, 80, 5, 0, 0),
         " Throw 1 boomerang then return dealing 80 damage to enemies"},
        {SkillName::BouncingBall, 3, Record(3, 130, 7, 0, 0),
         "DAMAGE: \n130 + <color=green>10</color> \n COOLDOWN: \n7 -  <color=red>0.5</color>"},
        {SkillName::Blade, 0, Record(1, 110, 3.5f, 0, 0), ""},
        {SkillName::Blade, 6, Record(1, 110, 3.5f, 0, 0), ""},
        {SkillName::None, 1, Record(1, 110, 3.5f, 0, 0), ""},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all failing rows, each
    // marked with its enum number and level.
    for (const Case& c : cases)
        EXPECT_EQ(CardText::DescribleSkill(c.name, c.current, c.level), c.text)
            << static_cast<int>(c.name) << " level " << c.level;
}

TEST(CardTextTest, PassiveDescriptionsShowTheCurrentPercentAndTheStep) {
    struct Case {
        PassiveName name;
        // Given in percent and not as a fraction: 3 prints as 3%. The Absorb rows multiply 0.001
        // by 100 to get their 0.1.
        float percent;
        int level;
        std::string text;
    };
    // The step belongs to the level and need not be constant: Recovery gains 2 on the way to level
    // 4 and 3 on the way to level 5. Level 0 and None give an empty text, as with the skills.
    const std::vector<Case> cases = {
        {PassiveName::Recovery, 3, 1, " Regenerate 3%HP every 5 seconds"},
        {PassiveName::Recovery, 7, 4, " REGENERATE 7% + <color=green>2</color>%"},
        {PassiveName::Recovery, 9, 5, " REGENERATE 9% + <color=green>3</color>%"},
        {PassiveName::MaxHealthBoost, 10, 1, " Increase max HP 10% "},
        {PassiveName::SpeedBoost, 20, 3, " SPEED : 20% + <color=green>10</color>%"},
        {PassiveName::CritChanceBoost, 4, 2, " CRIT RATE : 4% + <color=green>4</color>%"},
        {PassiveName::SkillCooldownDecrease, 10, 1, " 10% cooldown reduction "},
        {PassiveName::EXPBoost, 10, 2, " EXP: 10% +  <color=green>10</color>%"},
        {PassiveName::Dodge, 8, 3, " DODGE CHANCE: 8% + <color=green>4</color>%"},
        {PassiveName::Absorb, 100 * 0.001f, 1, " Healing 0.1 max HP every enemies killed"},
        {PassiveName::Absorb, 100 * 0.001f, 2, " Healing: 0.1% + <color=green>0.1</color>%"},
        {PassiveName::SkillRange, 5, 1, " Increasing the area of effect of all your skills by 5%"},
        {PassiveName::DMGBoost, 10, 0, ""},
        {PassiveName::None, 10, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardText::DescriblePassive(c.name, c.percent, c.level), c.text)
            << static_cast<int>(c.name) << " level " << c.level;
}

TEST(CardTextTest, EverySkillHasItsDisplayName) {
    // Indexed by enum value, so the order must follow SkillName. A new skill needs its name at the
    // same position, or the names after it shift and the loop runs past the end.
    const std::vector<std::string> names = {
        "Rock Shield", "Explosive Cask", "Chain Lightning", "Fire Walk",  "Tornado",       "Magic hand",
        "Rain Casks",  "Throw Knife",    "Black Hole",      "Invincible", "Shuriken",      "Rolling Bomb",
        "Snowstorm",   "Nova",           "Stone Snake",     "Boomerang",  "Bouncing Ball", ""};
    // The bound includes None, whose display name is the empty last entry: 17 skills and None make
    // 18 checks.
    for (int i = 0; i <= static_cast<int>(SkillName::None); ++i)
        EXPECT_EQ(CardText::GetSkillNameUI(static_cast<SkillName>(i)), names[static_cast<size_t>(i)]) << i;
}
