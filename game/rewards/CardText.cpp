/*
 * Builds the strings of the level-up cards from two static tables, one with a row per skill and
 * level, the other with a row per passive. A lookup scans for its row, turns the row's arguments
 * into text and has Fill put them in place of {0}, {1} and so on. The held values come from the
 * caller, but the gains and reductions beside them are constants written in the tables, not
 * differences between records, so a change of balance must be repeated here. The tables are built
 * on first use and stay unchanged; no other state is kept.
 */
#include "game/rewards/CardText.h"

#include <array>
#include <cstdio>
#include <vector>

namespace game {
namespace {

// One value filled into a description: a field of the current record, or a fixed increment
// shown in green or red.
struct Arg {
    // The first five kinds read the record when the text is made and leave value unused. The last
    // two print value and ignore the record.
    enum Kind { kDamage, kQuantity, kCooldown, kExitTime, kOtherValue, kGreen, kRed } kind;
    float value = 0;

    // These makers keep the table rows short. The five without a parameter leave value at its
    // default of 0.
    static Arg Damage() { return {kDamage}; }
    static Arg Quantity() { return {kQuantity}; }
    static Arg Cooldown() { return {kCooldown}; }
    static Arg ExitTime() { return {kExitTime}; }
    static Arg OtherValue() { return {kOtherValue}; }
    static Arg Green(float v) { return {kGreen, v}; }
    static Arg Red(float v) { return {kRed, v}; }

    // Gives the display text of this one argument. The record s is the one handed to
    // DescribleSkill, so the same table row prints different numbers as the skill grows.
    std::string Text(const Skill& s) const {
        switch (kind) {
            case kDamage:
                return CardText::Number(s.damage);
            case kQuantity:
                // Number takes a float, hence the cast; its format drops an empty fraction, so a
                // quantity of 3 still prints as 3.
                return CardText::Number(static_cast<float>(s.quantity));
            case kCooldown:
                return CardText::Number(s.cooldownTime);
            case kExitTime:
                return CardText::Number(s.exitTime);
            case kOtherValue:
                return CardText::Number(s.otherValue);
            case kGreen:
                return CardText::GreenText(value, true);
            case kRed:
                return CardText::GreenText(value, false);
        }
        // With no default in the switch, a compiler can warn about a kind added without a case.
        // This line is there for a value outside the enum.
        return {};
    }
};

// The wording for one skill at one offered level. args[i] fills {i}, so args must follow the
// numbering in text. An index is a single digit, which limits a row to {0} through {9}. Some rows
// have numbers written into the text itself: Blade at level 2 spells out the old count of 1, while
// SnakeRelease reads it from the record. Such literals need changing by hand when the skill's
// levels change.
struct SkillLine {
    SkillName name;
    int level;
    const char* text;
    std::vector<Arg> args;
};

// The texts keep their spacing exactly as the cards have always shown it.
const std::vector<SkillLine>& SkillLines() {
    using S = SkillName;
    using A = Arg;
    // clang-format off
    static const std::vector<SkillLine> lines = {
        {S::RockFlyAround, 1, " Creates 3 rocks that rotate around character. break and knock the enemy away causing {0} damage. (CD 8s)", {A::Damage()}},
        {S::RockFlyAround, 2, "ROCK + {0} \n  DAMAGE:\n {1} + <color=green>25</color>", {A::Green(1), A::Damage()}},
        {S::RockFlyAround, 3, "ROCK + {0} \n DAMAGE:\n{1} + <color=green>25</color>", {A::Green(1), A::Damage()}},
        {S::RockFlyAround, 4, "ROCK + {0} \n DAMAGE:\n {1} + <color=green>25</color>", {A::Green(1), A::Damage()}},
        {S::RockFlyAround, 5, "ROCK + {0} \n DAMAGE:\n {1} + <color=green>25</color>", {A::Green(1), A::Damage()}},
        {S::Barrel, 1, " Hurls a large Cask at a random enemy dealing {0} damage to all enemies within the area", {A::Damage()}},
        {S::Barrel, 2, "DAMAGE:\n {0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(50), A::Cooldown(), A::Red(0.5f)}},
        {S::Barrel, 3, "DAMAGE:\n {0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(50), A::Cooldown(), A::Red(0.5f)}},
        {S::Barrel, 4, "DAMAGE:\n {0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(50), A::Cooldown(), A::Red(0.5f)}},
        {S::Barrel, 5, "DAMAGE:\n {0} +  {1}  \n COOLDOWN: \n{2} -  {3}", {A::Damage(), A::Green(50), A::Cooldown(), A::Red(0.5f)}},
        {S::LightningString, 1, " Hurls a lightning bolt at a random enemy causing {0} damage then jumping to {1} additional nearby targets ", {A::Damage(), A::Quantity()}},
        {S::LightningString, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.5f)}},
        {S::LightningString, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n JUMPING TARGET:\n 3 + {4}", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::LightningString, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f)}},
        {S::LightningString, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN:\n {2} -{3} \n JUMPING TARGET: \n4 + {4}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::FootFire, 1, " For the next {0} seconds, leave a trail of fire behind you that deal {1} damage every 0,5 seconds (CD {2}s)", {A::ExitTime(), A::Damage(), A::Cooldown()}},
        {S::FootFire, 2, "DPS: \n{0} + {1} \n FIRE IN: \n{2} + {3}s", {A::Damage(), A::Green(5), A::ExitTime(), A::Green(1)}},
        {S::FootFire, 3, "DPS: \n{0} + {1} \n FIRE IN: \n{2} + {3}s", {A::Damage(), A::Green(10), A::ExitTime(), A::Green(1)}},
        {S::FootFire, 4, "DPS: \n{0} +  {1}  \n FIRE IN: \n{2} + {3}s", {A::Damage(), A::Green(5), A::ExitTime(), A::Green(1)}},
        {S::FootFire, 5, "DPS: \n{0} +  {1} \n FIRE IN: \n{2} +  {3}s", {A::Damage(), A::Green(10), A::ExitTime(), A::Green(1)}},
        {S::Cyclone, 1, " Summons {0} tornado at a random enemy's position that moves randomly dealing {1} damage and knocks airborne in 1,5s (CD 8.5s)", {A::Quantity(), A::Damage()}},
        {S::Cyclone, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(0.5f)}},
        {S::Cyclone, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(0.5f)}},
        {S::Cyclone, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n TORNADO: \n1 + {4}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::Cyclone, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n TORNADO: \n2 + {4}", {A::Damage(), A::Green(50), A::Cooldown(), A::Red(1), A::Green(1)}},
        {S::WhirlingBlade, 1, " Creates a magic hand vortex rapidly dealing {0} damage every 0.25 seconds ", {A::Damage()}},
        {S::WhirlingBlade, 2, "DPS: \n{0} + {1} \n COOLDOWN: \n{2} - {3} ", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.25f)}},
        {S::WhirlingBlade, 4, "DPS: \n{0} + {1} \n COOLDOWN: \n{2} - {3} ", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.25f)}},
        {S::WhirlingBlade, 3, "DPS: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.25f)}},
        {S::WhirlingBlade, 5, "DPS: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}  ", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.25f)}},
        {S::BoulderCrush, 1, " Summon {0} small casks hit the ground around a random enemy, dealing {1} damage per cask", {A::Quantity(), A::Damage()}},
        {S::BoulderCrush, 2, "AMOUNT OF CASK: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n DAMAGE PER CASK: \n{4} + {5}", {A::Quantity(), A::Green(1), A::Cooldown(), A::Red(0.25f), A::Damage(), A::Green(20)}},
        {S::BoulderCrush, 3, "AMOUNT OF CASK: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n DAMAGE PER CASK: \n{4} + {5}", {A::Quantity(), A::Green(1), A::Cooldown(), A::Red(0.25f), A::Damage(), A::Green(20)}},
        {S::BoulderCrush, 4, "AMOUNT OF CASK: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n DAMAGE PER CASK: \n{4} + {5}", {A::Quantity(), A::Green(1), A::Cooldown(), A::Red(0.5f), A::Damage(), A::Green(25)}},
        {S::BoulderCrush, 5, "AMOUNT OF CASK: \n{0}  + {1} \n COOLDOWN: \n{2}  - {3} \n DAMAGE PER CASK:  \n{4}  + {5}", {A::Quantity(), A::Green(1), A::Cooldown(), A::Red(0.5f), A::Damage(), A::Green(25)}},
        {S::Blade, 1, " Throw {0} knife to nearest enemy deal {1} damage (CD {2}s) ", {A::Quantity(), A::Damage(), A::Cooldown()}},
        {S::Blade, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n KNIFE: \n1 + {4}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::Blade, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n KNIFE: \n2 + {4}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::Blade, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n KNIFE: \n3 + {4}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::Blade, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n KNIFE: \n4 + {4}", {A::Damage(), A::Green(30), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::BlackHole, 1, " Creates a blackhole at a random position that pulls enemies in a large area towards it position for 6 seconds then explosion deal {0} damage", {A::Damage()}},
        {S::BlackHole, 2, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} ", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(50)}},
        {S::BlackHole, 4, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} ", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(50)}},
        {S::BlackHole, 3, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} \n BLACK HOLE: \n1 + {4}", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(50), A::Green(1)}},
        {S::BlackHole, 5, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} \n BLACK HOLE: \n2 + {4}", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(50), A::Green(1)}},
        {S::Shield, 1, " Become invincible in {0}s ", {A::ExitTime()}},
        {S::Shield, 2, "Invincible: \n{0} + {1}", {A::ExitTime(), A::Green(1)}},
        {S::Shield, 3, "Invincible: \n{0} + {1}", {A::ExitTime(), A::Green(1)}},
        {S::Shield, 4, "Invincible: \n{0} + {1}", {A::ExitTime(), A::Green(1)}},
        {S::Shield, 5, "Invincible: \n{0} + {1}", {A::ExitTime(), A::Green(1)}},
        {S::Shuriken, 1, " Throw {0} shuriken that piercing throw enemy dealing {1} damage", {A::Quantity(), A::Damage()}},
        {S::Shuriken, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SHURIKEN: \n3 + {4}", {A::Damage(), A::Green(30), A::Cooldown(), A::Red(1), A::Green(1)}},
        {S::Shuriken, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SHURIKEN: \n4 + {4}", {A::Damage(), A::Green(30), A::Cooldown(), A::Red(1), A::Green(1)}},
        {S::Shuriken, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SHURIKEN: \n5 + {4}", {A::Damage(), A::Green(30), A::Cooldown(), A::Red(1), A::Green(1)}},
        {S::Shuriken, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SHURIKEN: \n6 + {4}", {A::Damage(), A::Green(60), A::Cooldown(), A::Red(1), A::Green(2)}},
        {S::BouncingBomb, 1, " Launch a boom that rolling to random direction then explosion at the end dealing {0} damage", {A::OtherValue()}},
        {S::BouncingBomb, 2, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} \n COOLDOWN: \n{4} - {5}", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(25), A::Cooldown(), A::Red(1)}},
        {S::BouncingBomb, 3, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} \n COOLDOWN: \n{4} - {5}", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(25), A::Cooldown(), A::Red(1)}},
        {S::BouncingBomb, 4, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} \n COOLDOWN: \n{4} - {5}", {A::Damage(), A::Green(5), A::OtherValue(), A::Green(50), A::Cooldown(), A::Red(1)}},
        {S::BouncingBomb, 5, "DPS: {0} + {1} \n DAMAGE: \n{2} + {3} \n COOLDOWN: \n{4} - {5}", {A::Damage(), A::Green(10), A::OtherValue(), A::Green(50), A::Cooldown(), A::Red(1)}},
        {S::Snowstorm, 1, " Summons a snow storm that strikes at nearby enemy charater dealing {0} damage for 4 second", {A::Damage()}},
        {S::Snowstorm, 2, "DPS: {0} + {1} ", {A::Damage(), A::Green(30)}},
        {S::Snowstorm, 3, "DPS: {0} + {1} ", {A::Damage(), A::Green(30)}},
        {S::Snowstorm, 4, "DPS: {0} + {1} ", {A::Damage(), A::Green(30)}},
        {S::Snowstorm, 5, "DPS: {0} + {1}", {A::Damage(), A::Green(50)}},
        {S::Nova, 1, " Explosion around the character every {0}s then knockback enemies dealing {1} damage ", {A::Cooldown(), A::Damage()}},
        {S::Nova, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(40), A::Cooldown(), A::Red(0.5f)}},
        {S::Nova, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(60), A::Cooldown(), A::Red(0.5f)}},
        {S::Nova, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(70), A::Cooldown(), A::Red(0.5f)}},
        {S::Nova, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(80), A::Cooldown(), A::Red(1)}},
        {S::SnakeRelease, 1, " Summon {0} stone snakes slithering on the ground knockback every enemy they hit and dealing {1} damage", {A::Quantity(), A::Damage()}},
        {S::SnakeRelease, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SNAKE: \n{4} + {5}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(0.5f), A::Quantity(), A::Green(1)}},
        {S::SnakeRelease, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SNAKE: \n{4} + {5}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(0.5f), A::Quantity(), A::Green(1)}},
        {S::SnakeRelease, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}  \n SNAKE: \n{4} + {5}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(0.5f), A::Quantity(), A::Green(1)}},
        {S::SnakeRelease, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n SNAKE: \n{4} + {5}", {A::Damage(), A::Green(25), A::Cooldown(), A::Red(1), A::Quantity(), A::Green(1)}},
        {S::Boomerang, 1, " Throw {0} boomerang then return dealing {1} damage to enemies", {A::Quantity(), A::Damage()}},
        {S::Boomerang, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f)}},
        {S::Boomerang, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n BOOMERANG: \n1 + {4}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::Boomerang, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n BOOMERANG: \n2 + {4}", {A::Damage(), A::Green(30), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::Boomerang, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3} \n BOOMERANG: \n3 + {4}", {A::Damage(), A::Green(30), A::Cooldown(), A::Red(0.5f), A::Green(1)}},
        {S::BouncingBall, 1, " Throw a ball that bouncing on the ground dealing {0} damage ", {A::Damage()}},
        {S::BouncingBall, 2, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} - {3}", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.5f)}},
        {S::BouncingBall, 3, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}", {A::Damage(), A::Green(10), A::Cooldown(), A::Red(0.5f)}},
        {S::BouncingBall, 4, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f)}},
        {S::BouncingBall, 5, "DAMAGE: \n{0} + {1} \n COOLDOWN: \n{2} -  {3}", {A::Damage(), A::Green(20), A::Cooldown(), A::Red(0.5f)}},
    };
    // clang-format on
    return lines;
}

// The wording for one passive. first has a single slot for the boost, and next has a second one
// for the gain. increment is in the unit shown on the card, so 10 means ten percentage points, or
// 0.1 in a record's boostValue.
struct PassiveLine {
    PassiveName name;
    const char* first;  // level 1
    const char* next;   // levels 2 to 5
    float increment;
};

// The row count is part of the type and appears twice, so a new passive means raising both. With
// too small a count the table doesn't compile; with too large a count the spare rows are
// zero-filled and their texts are null pointers. The function returns a reference to a local
// static, which is built on the first call and lives until the program ends.
const std::array<PassiveLine, 11>& PassiveLines() {
    using P = PassiveName;
    // clang-format off
    static const std::array<PassiveLine, 11> lines = {{
        {P::Recovery, " Regenerate {0}%HP every 5 seconds", " REGENERATE {0}% + {1}%", 2},
        {P::MaxHealthBoost, " Increase max HP {0}% ", " MAX HP: {0}% + {1}%", 10},
        {P::DMGBoost, " Increase {0}% DMG", " DAMAGE: {0}% + {1}%", 10},
        {P::SpeedBoost, " Increase {0}% movement speed", " SPEED : {0}% + {1}%", 10},
        {P::CritChanceBoost, " Increase {0}% crit rate ", " CRIT RATE : {0}% + {1}%", 4},
        {P::CritDamageBoost, " Increase {0}% crit damage", " CRIT DMG : {0}% + {1}%", 10},
        {P::SkillCooldownDecrease, " {0}% cooldown reduction ", " COOLDOWN: {0}% + {1}%", 10},
        {P::EXPBoost, " Increase {0}% experience ", " EXP: {0}% +  {1}%", 10},
        {P::Dodge, " Get {0}% chance dodge enemies attack", " DODGE CHANCE: {0}% + {1}%", 4},
        {P::Absorb, " Healing {0} max HP every enemies killed", " Healing: {0}% + {1}%", 0.1f},
        {P::SkillRange, " Increasing the area of effect of all your skills by {0}%", " AREA EFFECT: {0}% + {1}%", 5},
    }};
    // clang-format on
    return lines;
}

// Replaces each {i} with the i-th value.
std::string Fill(const char* pattern, const std::vector<std::string>& values) {
    // A placeholder is exactly a brace, one digit and a brace. Other text, such as {10} or a lone
    // brace, is copied as it stands. The test below runs left to right and stops at the first
    // mismatch, so a brace at the very end of the pattern never leads to a read past the
    // terminating zero.
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (*p == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            size_t i = static_cast<size_t>(p[1] - '0');
            // An index without a value prints nothing: given two values, {2} disappears from the
            // text instead of showing on the card.
            if (i < values.size()) out += values[i];
            // Two steps here and one from the loop's own ++p pass the three characters of the
            // placeholder. The inserted value goes straight to out and isn't scanned again, so
            // braces inside a value would stay as they are.
            p += 2;
            continue;
        }
        out += *p;
    }
    return out;
}

}  // namespace

std::string CardText::Number(float value) {
    // Seven significant digits are all a float holds, so 100 x 0.3f reads 30, not 30.000002.
    char buf[32];
    // %g drops trailing zeros and a bare point, so 100.0f gives 100 and 0.25f gives 0.25. From ten
    // million up, and below 0.0001, it changes to exponent form: 12345678 would read 1.234568e+07.
    // Sign, digits, point and exponent together fit well within the buffer.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

std::string CardText::GreenText(float value, bool green) {
    // The parentheses matter: + binds tighter than ?:, so without them the number and the closing
    // tag would join the red branch only. No sign is written here; the minus before a red value
    // comes from the pattern.
    return (green ? "<color=green>" : "<color=red>") + Number(value) + "</color>";
}

std::string CardText::GetSkillNameUI(SkillName name) {
    // What the player reads is independent of the enumerator: Cyclone shows as Tornado and
    // FootFire as Fire Walk. Rewording a name here affects no lookup, since the tables go by the
    // enumerator.
    switch (name) {
        case SkillName::RockFlyAround:
            return "Rock Shield";
        case SkillName::Barrel:
            return "Explosive Cask";
        case SkillName::LightningString:
            return "Chain Lightning";
        case SkillName::FootFire:
            return "Fire Walk";
        case SkillName::Cyclone:
            return "Tornado";
        case SkillName::WhirlingBlade:
            return "Magic hand";
        case SkillName::BoulderCrush:
            return "Rain Casks";
        case SkillName::Blade:
            return "Throw Knife";
        case SkillName::BlackHole:
            return "Black Hole";
        case SkillName::Shield:
            return "Invincible";
        case SkillName::Shuriken:
            return "Shuriken";
        case SkillName::BouncingBomb:
            return "Rolling Bomb";
        case SkillName::Snowstorm:
            return "Snowstorm";
        case SkillName::Nova:
            return "Nova";
        case SkillName::SnakeRelease:
            return "Stone Snake";
        case SkillName::Boomerang:
            return "Boomerang";
        case SkillName::BouncingBall:
            return "Bouncing Ball";
        // None has its own case, so the switch needs no default. It ends at the empty string
        // below, as would a value without a case.
        case SkillName::None:
            break;
    }
    return {};
}

// The level selects the wording while current supplies the numbers, and the two can belong to
// different levels. A card offering level 3 to a player who picked level 2 prints the level 2
// values, with the gain of level 3 beside them.
std::string CardText::DescribleSkill(SkillName name, const Skill& current, int level) {
    for (const SkillLine& line : SkillLines()) {
        // Name and level together are the key, so the order of the rows is free; Cyclone has level
        // 4 ahead of level 3. If a pair appeared twice, the earlier row would win.
        if (line.name != name || line.level != level) continue;
        std::vector<std::string> values;
        // Pushed in the order of args, so values[i] belongs to {i}. For Barrel at level 2 with
        // damage 100 and cooldownTime 5, the values are 100, a green 50, 5 and a red 0.5, and the
        // card reads 100 + 50 for damage and 5 - 0.5 for cooldown.
        for (const Arg& a : line.args) values.push_back(a.Text(current));
        return Fill(line.text, values);
    }
    // No row matched, as for None or level 6: the description is left blank.
    return {};
}

std::string CardText::DescriblePassive(PassiveName name, float currentPercent, int level) {
    // One wording serves levels 2 to 5, so no row would turn away a level 6. This check does it,
    // and gives the same empty result as the skill lookup.
    if (level < 1 || level > 5) return {};
    for (const PassiveLine& line : PassiveLines()) {
        if (line.name != name) continue;
        // A new passive has nothing to add to yet, so its text takes one value, which is the boost
        // of level 1 itself.
        if (level == 1) return Fill(line.first, {Number(currentPercent)});
        // Regeneration grows faster at its last level.
        float inc = name == PassiveName::Recovery && level == 5 ? 3.0f : line.increment;
        // With DMGBoost at 20 percent and level 3 on offer, this reads DAMAGE: 20% + 10%, the 10
        // in green. Recovery at 8 percent gets + 2% for a level up to 4 and + 3% for level 5. The
        // gain is taken from the table whatever the offered record holds.
        return Fill(line.next, {Number(currentPercent), GreenText(inc, true)});
    }
    // Reached when the passive has no row in the table.
    return {};
}

}  // namespace game
