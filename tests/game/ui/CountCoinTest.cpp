/*
 * Checks that a count started while timeScale is 0 still climbs, keeps its prefix and stops
 * exactly on 250.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/ui/CountCoin.h"

using namespace game;

TEST(CountCoin, CountsUpInRealTimeWithItsPrefixAndEndsOnTheTarget) {
    engine::Engine e;
    auto* counter = e.CreateGameObject("CountCoin")->AddComponent<CountCoin>();
    auto* text = e.CreateGameObject("t")->AddComponent<engine::Text>();
    counter->Count(0, 250, 1.0f, text, "Total killed: ");
    e.time.timeScale = 0;  // the count runs on real time
    bool sawUpperHalf = false;
    // 75 frames are 1.25 s, a quarter second more than the count takes.
    for (int i = 0; i < 75; ++i) {
        e.Step(1.0f / 60);
        if (text->text.empty()) continue;
        ASSERT_EQ(text->text.rfind("Total killed: ", 0), 0u) << text->text;
        // The prefix is 14 characters long, so the number starts at index 14.
        int v = std::stoi(text->text.substr(14));
        if (e.time.unscaledTime > 0.55 && e.time.unscaledTime < 0.95) sawUpperHalf |= v > 125;
    }
    EXPECT_TRUE(sawUpperHalf);
    EXPECT_EQ(text->text, "Total killed: 250");
}
