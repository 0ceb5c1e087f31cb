/*
 * Tests the panel that shows the chosen skills: the picture it gives for each skill and passive,
 * and how it folds away and comes back. Pictures are compared by sampled pixels as well as by
 * name, so two names with the same drawing are noticed. Folding mixes two clocks: the panel
 * shrinks on real time, while the button that brings it back waits for game time, so the pause
 * test steps through both.
 */
#include <set>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/skills/SkillNameText.h"

using namespace skilltest;

namespace {

using SkillSelectedPanelTest = SkillFixture;

// A coarse picture of an icon: enough to tell two drawings apart.
std::vector<uint32_t> Fingerprint(engine::Engine& e, const std::string& name) {
    engine::SpritePainter p = engine::SpriteAtlas::Get(e).Edit(name);
    std::vector<uint32_t> out;
    // Samples the middle of each 8 by 8 block of pixels.
    for (int y = 4; y < p.height(); y += 8)
        for (int x = 4; x < p.width(); x += 8) {
            const engine::Color c = p.GetPixel(x, y);
            // Packs the four channels into 4 bits each, so opaque white becomes 0xFFFF. Slight
            // differences in shade can vanish in the cut to 16 levels.
            out.push_back(static_cast<uint32_t>(c.r * 15) << 12 | static_cast<uint32_t>(c.g * 15) << 8 |
                          static_cast<uint32_t>(c.b * 15) << 4 | static_cast<uint32_t>(c.a * 15));
        }
    return out;
}

}  // namespace

TEST_F(SkillSelectedPanelTest, EveryMemberHasItsOwnPictureAndNoneHasNone) {
    EXPECT_EQ(panel->GetSpriteSkill(SkillName::Blade), "skill/Blade");
    EXPECT_EQ(panel->GetSpriteSkill(SkillName::RockFlyAround), "skill/RockFlyAround");
    EXPECT_EQ(panel->GetSpritePassive(PassiveName::Dodge), "passive/Dodge");
    EXPECT_EQ(panel->GetSpritePassive(PassiveName::SkillRange), "passive/SkillRange");
    EXPECT_EQ(panel->GetSpriteSkill(SkillName::None), "");
    EXPECT_EQ(panel->GetSpritePassive(PassiveName::None), "");

    // Each picture is drawn, and no two look alike.
    std::set<std::string> names;
    std::set<std::vector<uint32_t>> looks;
    auto check = [&](const std::string& name) {
        // A failed ASSERT leaves just this lambda; the name is then not inserted and the counts
        // below fall short too.
        ASSERT_NE(engine::SpriteAtlas::Get(e).Lookup(name), nullptr) << name;
        names.insert(name);
        looks.insert(Fingerprint(e, name));
    };
    for (int i = 0; i < 17; ++i) check(panel->GetSpriteSkill(static_cast<SkillName>(i)));
    for (int i = 0; i < 11; ++i) check(panel->GetSpritePassive(static_cast<PassiveName>(i)));
    check(panel->GOLD);
    check(panel->TangHP);
    // 17 skills, 11 passives and the two extra rewards make 30. Sets drop duplicates, so a
    // repeated name or drawing lowers the count.
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(looks.size(), 30u);
    EXPECT_EQ(content::SkillIconNames().size(), 30u);
}

TEST_F(SkillSelectedPanelTest, FoldingWhilePausedAnimatesAtOnceButShowsTheButtonAfterTheResume) {
    const float realStep = 1.0f / 60;
    e.time.timeScale = 0;
    panel->HiddenBtn();
    EXPECT_FALSE(panel->hiddenBtn->gameObject->activeSelf());
    // 40 steps of 1/60 s are about 0.67 s of real time, enough for the fold to finish during the
    // pause.
    Frames(40, realStep);
    EXPECT_NEAR(panel->Content->localScale().x, 0, 1e-4f);
    EXPECT_FALSE(panel->showBtn->gameObject->activeSelf());

    e.time.timeScale = 1;
    Seconds(0.4f);
    // The wait for the button starts counting at the resume: it is still hidden after 0.4 s and
    // shown by 0.6 s.
    EXPECT_FALSE(panel->showBtn->gameObject->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(panel->showBtn->gameObject->activeSelf());
    EXPECT_FALSE(panel->hiddenBtn->gameObject->activeSelf());

    panel->ShowContentBtn();
    EXPECT_FALSE(panel->showBtn->gameObject->activeSelf());
    Seconds(0.6f);
    EXPECT_NEAR(panel->Content->localScale().x, 1, 1e-4f);
    EXPECT_TRUE(panel->hiddenBtn->gameObject->activeSelf());
    EXPECT_FALSE(panel->showBtn->gameObject->activeSelf());
}

TEST_F(SkillSelectedPanelTest, TheButtonsFoldAndUnfoldThePanel) {
    auto* hide = panel->hiddenBtn->gameObject->GetComponent<engine::Button>();
    auto* show = panel->showBtn->gameObject->GetComponent<engine::Button>();
    ASSERT_TRUE(hide && show);
    // Goes through the click event, so the link from button to panel is tested as well.
    hide->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_NEAR(panel->Content->localScale().x, 0, 1e-4f);
    show->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_NEAR(panel->Content->localScale().x, 1, 1e-4f);
}
