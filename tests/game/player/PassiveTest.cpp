/*
 * Takes passives from the real tables and checks what they do to the character and to the HUD's
 * slot rows. A test picks a record with `Level`, hands it to the `PassiveController` with `Take`,
 * and reads the result from the character's fields and getters or from the slots. The tests show
 * that most bonuses replace the previous level while the critical ones add up, that recovery runs
 * on a game-time timer, and that slots are given out in the order taken.
 */
#include <functional>
#include <string>

#include "CharacterFixture.h"
#include "engine/core/Log.h"
#include "game/content/PassiveSetup.h"
#include "game/player/PassiveController.h"
#include "game/rewards/UISkillSelected.h"
#include "game/skills/SkillData.h"
#include "game/skills/SkillNameText.h"

using namespace game;
using playertest::CharacterFixture;

namespace {

// The real character on base values, with the passives attached, the passive tables and the
// HUD's two passive rows.
class PassiveTest : public CharacterFixture {
protected:
    void SetUp() override {
        Build();
        // The tables, the slot rows and the controller have to exist before `Begin` runs the first
        // frame.
        tables = e.CreateGameObject("SkillData")->AddComponent<SkillData>();
        engine::GameObject* canvas = hud->gameObject;
        hud->PassiveSlot1 = UISkillSelected::CreateSlotRow(e, canvas, "PassiveSlot1", {0, 0}, false);
        hud->PassiveSlot2 = UISkillSelected::CreateSlotRow(e, canvas, "PassiveSlot2", {0, -100}, false);
        passives = content::AttachPassives(e, character);
        Begin();
    }
    // Levels count from 1 and the table from 0, so level 5 is entry 4. Level 0 would wrap round to
    // a huge index.
    const Passive& Level(PassiveName name, int level) {
        return *tables->dictPassiveExits[name][static_cast<size_t>(level - 1)];
    }
    // Applies this one record without the levels below it, so a test can skip levels or go back
    // down.
    void Take(PassiveName name, int level) { passives->UpdatePassive(name, Level(name, level)); }
    // An empty string stands for a label that is switched off, which is how an unused slot looks.
    std::string SlotText(engine::Transform* row, int slot) {
        engine::Transform* text = row->GetChild(slot)->Find("LevelTxt");
        return text->gameObject->activeSelf() ? text->gameObject->GetComponent<engine::Text>()->text : "";
    }

    SkillData* tables = nullptr;
    PassiveController* passives = nullptr;
};

}  // namespace

TEST_F(PassiveTest, EachPassiveSetsItsBonusAndOnlyTheCriticalOnesAddUp) {
    using Read = std::function<float(const CharacterBase&)>;
    // Each row expects base + scale * bonus. Speed has base 5 and scale 5, so a bonus of 0.1 would
    // read 5.5.
    struct Case {
        PassiveName name;
        Read read;
        float base;   // the reading before any level
        float scale;  // the reading per unit of bonus
        bool addsUp;
    };
    const Case cases[] = {
        {PassiveName::MaxHealthBoost, [](const CharacterBase& c) { return c.currentMaxHealth; }, 100, 100, false},
        {PassiveName::DMGBoost, [](const CharacterBase& c) { return c.GetDamageBoost(); }, 0, 1, false},
        {PassiveName::SpeedBoost, [](const CharacterBase& c) { return c.currentMovementSpeed; }, 5, 5, false},
        {PassiveName::CritChanceBoost, [](const CharacterBase& c) { return c.GetCritRate(); }, 1, 100, true},
        {PassiveName::CritDamageBoost, [](const CharacterBase& c) { return c.GetCritDamageBoost(); }, 0, 1, true},
        {PassiveName::SkillCooldownDecrease, [](const CharacterBase& c) { return c.GetSkillCooldown(); }, 0, 1, false},
        {PassiveName::EXPBoost, [](const CharacterBase& c) { return c.GetExpBoost(); }, 0, 1, false},
        {PassiveName::Dodge, [](const CharacterBase& c) { return c.Dodge; }, 0, 1, false},
        {PassiveName::Absorb, [](const CharacterBase& c) { return c.Absorb; }, 0, 1, false},
        {PassiveName::SkillRange, [](const CharacterBase& c) { return c.GetSkillRange(); }, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PassiveNameText(c.name)));
        // The passives of the earlier rows are still active here, so this also shows that none of
        // them changed this row's reading.
        EXPECT_FLOAT_EQ(c.read(*character), c.base);
        Take(c.name, 1);
        EXPECT_FLOAT_EQ(c.read(*character), c.base + c.scale * Level(c.name, 1).boostValue);
        // Both outcomes are prepared: the sum over all five levels for a passive that adds up, and
        // the fifth level's own value for one that replaces.
        float sum = Level(c.name, 1).boostValue;
        for (int level = 2; level <= 5; ++level) {
            Take(c.name, level);
            sum += Level(c.name, level).boostValue;
        }
        const float bonus = c.addsUp ? sum : Level(c.name, 5).boostValue;
        EXPECT_NEAR(c.read(*character), c.base + c.scale * bonus, 1e-4f);
    }
    EXPECT_NEAR(character->GetCritRate(), 61, 1e-4f);  // 1 + 4 + 8 + 12 + 16 + 20
}

TEST_F(PassiveTest, MaxHealthHealsTheWholeBonusFromTheBaseAlone) {
    character->currentHealth = 50;
    // The bonus is 20, and current health rises by the same amount: 50 + 20 = 70.
    Take(PassiveName::MaxHealthBoost, 2);
    EXPECT_FLOAT_EQ(character->currentMaxHealth, 120);
    EXPECT_FLOAT_EQ(character->currentHealth, 70);
    // Levels replace each other: a later, smaller record lowers the maximum.
    Take(PassiveName::MaxHealthBoost, 1);
    // Worked out from the base of 100, not from the raised maximum: 100 + 10 = 110. Health still
    // gains the record's whole 10, from 70 to 80, although the maximum went down.
    EXPECT_FLOAT_EQ(character->currentMaxHealth, 110);
    EXPECT_FLOAT_EQ(character->currentHealth, 80);
}

TEST_F(PassiveTest, RecoveryHealsAtOnceAndEveryFiveSecondsWithoutTouchingTheBar) {
    character->currentHealth = 50;
    // Health was written directly, so the bar still shows its old value. Any heal that refreshed
    // the bar would change it.
    const float bar = character->UIHP->fillAmount;
    Take(PassiveName::Recovery, 1);
    EXPECT_FLOAT_EQ(character->currentHealth, 53);
    // Just short of the 5 s interval; the 0.2 s that follow carry it past the next heal of 3.
    Seconds(4.9);
    EXPECT_FLOAT_EQ(character->currentHealth, 53);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(character->currentHealth, 56);
    EXPECT_FLOAT_EQ(character->UIHP->fillAmount, bar);

    // A higher level replaces the running one and heals at once.
    Take(PassiveName::Recovery, 2);
    EXPECT_FLOAT_EQ(character->currentHealth, 61);
    // One heal of 5 brings 61 to 66. Had the level 1 timer kept running, its heal of 3 would have
    // fallen due in this time too.
    Seconds(5.05);
    EXPECT_FLOAT_EQ(character->currentHealth, 66);

    // It waits in game time: a pause holds it.
    hud->PauseGame();
    // Two intervals long, so a timer on real time would have healed twice.
    Seconds(10);
    EXPECT_FLOAT_EQ(character->currentHealth, 66);
    hud->ContinuesGame2();
    Seconds(5);
    EXPECT_FLOAT_EQ(character->currentHealth, 71);
    // One below the maximum, so the next heal of 5 has to stop at 100.
    character->currentHealth = 99;
    Seconds(5);
    EXPECT_FLOAT_EQ(character->currentHealth, 100);
}

TEST_F(PassiveTest, PassivesTakeHudSlotsInTheOrderTakenInBothRows) {
    Take(PassiveName::Dodge, 1);
    Take(PassiveName::DMGBoost, 1);
    Take(PassiveName::Absorb, 1);
    Take(PassiveName::SkillRange, 1);
    // The fourth passive taken is in slot 3, counted from 0, and slot 4 is still unused.
    for (engine::Transform* row : {hud->PassiveSlot1, hud->PassiveSlot2}) {
        EXPECT_EQ(SlotText(row, 3), "Lv.1");
        EXPECT_EQ(row->GetChild(3)->gameObject->GetComponent<engine::Image>()->sprite, PassiveIconName(PassiveName::SkillRange));
        EXPECT_EQ(SlotText(row, 4), "");
    }
    // Further levels stay in the slot that the passive already has. The fifth level shows as "Max"
    // instead of a number.
    Take(PassiveName::SkillRange, 2);
    Take(PassiveName::Dodge, 5);
    for (engine::Transform* row : {hud->PassiveSlot1, hud->PassiveSlot2}) {
        EXPECT_EQ(SlotText(row, 3), "Lv.2");
        EXPECT_EQ(SlotText(row, 0), "Max");
        EXPECT_EQ(row->GetChild(0)->gameObject->GetComponent<engine::Image>()->sprite, PassiveIconName(PassiveName::Dodge));
    }

    // An unknown passive gives nothing but still takes the next slot.
    engine::LogCapture log;
    // The capture has to exist before this call to catch its message. The four known passives hold
    // slots 0 to 3, so this one gets 4.
    passives->UpdatePassive(PassiveName::None, Passive(1, 0.5f, "?"));
    EXPECT_TRUE(log.Contains("passive name don't Exits"));
    EXPECT_EQ(passives->dictSlot.at(PassiveName::None), 4);
    EXPECT_EQ(SlotText(hud->PassiveSlot1, 4), "Lv.1");
}
