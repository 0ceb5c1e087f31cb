#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/content/WarningMarkers.h"

namespace {

bool Shown(const game::GroundWarning& w) {
    return w.outline->gameObject->activeInHierarchy() && w.fill->gameObject->activeInHierarchy();
}

// A warning shows only while it plays, fills up as the attack comes, and hides when the time is
// up or when it is stopped; it waits with the game's pause like the attack it announces.
TEST(GroundWarning, ShowsWhilePlayingFillsAndHides) {
    engine::Engine e{3};
    auto* owner = e.CreateGameObject("Boss");
    game::GroundWarning* line = game::content::AddLineWarning(&owner->transform, 10, 2, 1.0f);
    e.Step(1.0f / 60);
    EXPECT_FALSE(Shown(*line));

    line->Play();
    EXPECT_TRUE(Shown(*line));
    for (int i = 0; i < 30; ++i) e.Step(1.0f / 60);
    const float half = line->fillPivot->localScale().z;
    EXPECT_NEAR(half, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(line->fillPivot->localScale().x, 1);

    e.time.timeScale = 0;
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60);
    EXPECT_TRUE(Shown(*line));
    e.time.timeScale = 1;
    for (int i = 0; i < 32; ++i) e.Step(1.0f / 60);
    EXPECT_FALSE(Shown(*line));
    EXPECT_FALSE(line->isPlaying());

    game::GroundWarning* disc = game::content::AddDiscWarning(&owner->transform, 3, 2.0f);
    disc->Play();
    e.Step(1.0f / 60);
    EXPECT_TRUE(Shown(*disc));
    disc->Stop();
    EXPECT_FALSE(Shown(*disc));
}

}  // namespace
