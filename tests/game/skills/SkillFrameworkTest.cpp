/*
 * Follows a skill from the moment it is opened: its cooldown cycle, its slot in the two HUD rows,
 * the attachments on the character and the pools its hit objects come from. OpenSkill hands a
 * level record to the skill's manager and to the HUD, and later steps of the engine run the
 * cooldown and fire. Timing is measured on the probe, whose count of firings is compared with the
 * number of 0.02 s steps taken. The loadout tests use the real Blade and Nova managers and records
 * from the tables.
 */
#include <memory>

#include "SkillFixture.h"
#include "engine/core/Log.h"
#include "game/skills/M_Blade.h"
#include "game/skills/M_Nova.h"

using namespace skilltest;

namespace {

// The probe stands in for the WhirlingBlade's own manager; its name contains "Blade".
class SkillFrameworkTest : public SkillFixture {
protected:
    SkillFrameworkTest() : SkillFixture(SkillName::WhirlingBlade) {}

    // Builds a record outside the tables, so a test can pick any cooldown without using up a level
    // of the offer.
    static SkillRef Record(int level, float cooldown) {
        return std::make_shared<Skill>(level, 1, 50, cooldown, 0, 0, "");
    }
    // Steps until the probe has fired `count` times in all; the steps it took.
    int StepsUntilFired(int count, int limit = 2000) {
        int n = 0;
        while (probe->fired < count && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    engine::Image* Overlay(int slot) const {
        return Slot(hud->SkillSlot1, slot)->Find("cooldown")->gameObject->GetComponent<engine::Image>();
    }
};

}  // namespace

// The period is the cooldown times one minus the reduction: 7 s at 0.5 gives 3.5 s, and 4 s at
// 0.25 gives 3 s.
TEST_F(SkillFrameworkTest, CooldownCycleUsesTheReductionAndDrainsTheOverlay) {
    struct Case {
        float reduction, cooldown, period;
    } cases[] = {{0, 7, 7}, {0.5f, 7, 3.5f}, {0.25f, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduction);
        // The cases share one probe, so the count and the cycle left by the previous case are
        // cleared. Otherwise the next opening would carry on a running cooldown like an upgrade
        // does.
        probe->fired = 0;
        probe->IsStartSkill = false;
        probe->currentTimeCooldown = 0;
        character->SkillCooldown = c.reduction;
        SkillRef rec = Record(1, c.cooldown);
        controller->OpenSkill(SkillName::WhirlingBlade, rec);
        ASSERT_EQ(rec->cooldownImg, Overlay(0));
        EXPECT_FLOAT_EQ(rec->cooldownImg->fillAmount, 1);

        // A new skill fires on the very next step, then once per effective cooldown.
        Frames(1);
        EXPECT_EQ(probe->fired, 1);
        EXPECT_FLOAT_EQ(probe->timeCooldown, c.period);
        Seconds(c.period / 2);
        // The overlay goes from 1 down to 0 over a cycle, so half of it is left at the middle.
        EXPECT_NEAR(rec->cooldownImg->fillAmount, 0.5f, 0.02f);
        const int steps = StepsUntilFired(2);
        // Counting began at mid-cycle, so half a period is added back. The slack of one and a half
        // steps takes up the rounding to whole steps.
        EXPECT_NEAR(steps * kStep + c.period / 2, c.period, 1.5f * kStep);
    }
}

TEST_F(SkillFrameworkTest, AcquiredWhilePausedFiresOnTheFirstStepAfterTheResume) {
    e.time.timeScale = 0;
    controller->OpenSkill(SkillName::WhirlingBlade, Record(1, 7));
    // Steps still run at time scale 0 but bring no game time, so even a skill that is due must
    // wait.
    Frames(30);
    EXPECT_EQ(probe->fired, 0);
    e.time.timeScale = 1;
    Frames(1);
    EXPECT_EQ(probe->fired, 1);
}

TEST_F(SkillFrameworkTest, AnUpgradeKeepsTheRunningCycleAndAppliesFromTheNextFiring) {
    controller->OpenSkill(SkillName::WhirlingBlade, Record(1, 7));
    Frames(1);
    Seconds(1);
    // One second into a 7 s cycle about 6 s are left, and the shorter record must not cut them to
    // 3.
    const float left = probe->currentTimeCooldown;
    controller->OpenSkill(SkillName::WhirlingBlade, Record(2, 3));
    EXPECT_FLOAT_EQ(probe->currentTimeCooldown, left);
    EXPECT_FLOAT_EQ(probe->timeCooldown, 7);
    // Steps to the second firing, which is where the new record's 3 s take over as the period. The
    // next check then times one whole cycle.
    StepsUntilFired(2);
    EXPECT_FLOAT_EQ(probe->timeCooldown, 3);
    EXPECT_NEAR(StepsUntilFired(3) * kStep, 3, 1.5f * kStep);
}

TEST_F(SkillFrameworkTest, OpenSkillFillsTheLoadoutAndBothHudRowsLevelByLevel) {
    auto* blade = Manager<M_Blade>();
    auto* nova = Manager<M_Nova>();
    ASSERT_TRUE(blade && nova);
    // Before any card every manager sleeps with its level-1 record.
    EXPECT_FALSE(blade->gameObject->activeSelf());
    EXPECT_EQ(blade->Info, data->dictSkillInit[SkillName::Blade]);
    EXPECT_FALSE(Slot(hud->SkillSlot1, 0)->Find("LevelTxt")->gameObject->activeSelf());

    SkillRef first = Take(SkillName::Blade);
    controller->OpenSkill(SkillName::Blade, first);
    EXPECT_TRUE(blade->gameObject->activeSelf());
    EXPECT_TRUE(blade->IsStartSkill);
    EXPECT_EQ(blade->Info, first);
    EXPECT_EQ(controller->DictSkinSelected().at(SkillName::Blade), first);
    EXPECT_EQ(controller->dictSlot[SkillName::Blade], 0);
    for (engine::Transform* row : {hud->SkillSlot1, hud->SkillSlot2}) {
        EXPECT_EQ(LevelLabel(Slot(row, 0)), "Lv.1");
        EXPECT_EQ(Slot(row, 0)->gameObject->GetComponent<engine::Image>()->sprite, "skill/Blade");
    }
    EXPECT_EQ(first->cooldownImg, Overlay(0));
    // Only the HUD row carries the cooldown overlay.
    EXPECT_EQ(Slot(hud->SkillSlot2, 0)->Find("cooldown"), nullptr);

    // Nova takes the next free slot, 1. It is opened between two Blade levels to show that later
    // upgrades of Blade stay in slot 0.
    OpenTo(SkillName::Nova, 1);
    EXPECT_EQ(controller->dictSlot[SkillName::Nova], 1);
    EXPECT_EQ(Slot(hud->SkillSlot1, 1)->gameObject->GetComponent<engine::Image>()->sprite, "skill/Nova");

    // Levels 2 to 5 in order; the last one reads "Max" instead of a number.
    const char* labels[] = {"Lv.2", "Lv.3", "Lv.4", "Max"};
    for (const char* label : labels) {
        SkillRef next = Take(SkillName::Blade);
        controller->OpenSkill(SkillName::Blade, next);
        EXPECT_EQ(blade->Info, next);
        EXPECT_EQ(LevelLabel(Slot(hud->SkillSlot1, 0)), label);
        EXPECT_EQ(LevelLabel(Slot(hud->SkillSlot2, 0)), label);
        // Each level is a record of its own, so the overlay has to be handed over at every
        // upgrade.
        EXPECT_EQ(next->cooldownImg, Overlay(0));
    }
    EXPECT_EQ(controller->dictSlot[SkillName::Blade], 0);
    EXPECT_EQ(controller->dictSlot.size(), 2u);
}

TEST_F(SkillFrameworkTest, AttachmentsShowForEverySkillWhoseNameContainsTheirs) {
    auto skin = [&](const char* name) {
        for (engine::Transform* t : controller->Skins)
            if (t->gameObject->name == name) return t->gameObject->activeSelf();
        // A misspelt or missing attachment would otherwise return false and quietly satisfy the
        // EXPECT_FALSE checks.
        ADD_FAILURE() << name;
        return false;
    };
    ASSERT_EQ(controller->Skins.size(), 10u);
    EXPECT_FALSE(skin("Blade"));
    // The probe is a WhirlingBlade: the knife attachment comes with it.
    controller->OpenSkill(SkillName::WhirlingBlade, Record(1, 7));
    EXPECT_TRUE(skin("Blade"));
    EXPECT_TRUE(skin("Whirling"));
    EXPECT_FALSE(skin("Rock"));
    OpenTo(SkillName::RockFlyAround, 1);
    EXPECT_TRUE(skin("Rock"));
    EXPECT_FALSE(skin("Nova"));
    EXPECT_FALSE(skin("Shuriken"));
}

TEST_F(SkillFrameworkTest, EverySkillOfTheTablesHasAManagerFromTheCharactersFirstFrame) {
    // None comes after the real skills in the enum, so its number serves as the end of the loop.
    for (int i = 0; i < static_cast<int>(SkillName::None); ++i)
        EXPECT_TRUE(controller->HasManager(static_cast<SkillName>(i))) << i;
    EXPECT_FALSE(controller->HasManager(SkillName::None));
    controller->OpenSkill(SkillName::None, nullptr);
    EXPECT_TRUE(controller->DictSkinSelected().empty());
    EXPECT_TRUE(controller->dictSlot.empty());

    // The first card offer comes from the character's own start, maybe before the loadout's.
    CharacterBase* fresh = content::BuildCharacter(e);
    // No frame is stepped before the checks, so the managers must already be known when
    // AttachSkills returns.
    SkillController* loadout = content::AttachSkills(e, fresh);
    for (int i = 0; i < static_cast<int>(SkillName::None); ++i)
        EXPECT_TRUE(loadout->HasManager(static_cast<SkillName>(i))) << i;
}

TEST_F(SkillFrameworkTest, PoolsReuseFreeObjectsGrowWhenAllAreOutAndRefuseUnknownKeys) {
    const size_t start = skillPools->poolDictionary["Blade"].size();
    std::vector<GameObject*> taken;
    // Takes one object more than the pool holds, so the last request finds none free and the pool
    // grows by one.
    for (size_t i = 0; i <= start; ++i) taken.push_back(skillPools->SpawnFromPool("Blade"));
    EXPECT_EQ(skillPools->poolDictionary["Blade"].size(), start + 1);
    for (GameObject* go : taken) {
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform.parent(), skillPools->transform());
    }
    // A free one is handed out again, brought back under the pool from wherever it went.
    taken[3]->transform.SetParent(character->transform());
    // Being inactive is what marks an object as free. All the others are still out, so the next
    // request has to return this one.
    taken[3]->SetActive(false);
    EXPECT_EQ(skillPools->SpawnFromPool("Blade"), taken[3]);
    EXPECT_EQ(taken[3]->transform.parent(), skillPools->transform());

    engine::LogCapture log;
    EXPECT_EQ(skillPools->SpawnFromPool("Catapult"), nullptr);
    EXPECT_TRUE(log.Contains("Catapult dont exits!"));
    // A manager firing from a missing pool fires nothing.
    auto* blade = Manager<M_Blade>();
    EXPECT_EQ(blade->InstanceSkillFromPool("Catapult"), nullptr);
}
