/*
 * Checks how a command line, given as a list of words, becomes options or an error text.
 * ParseOptions hands back both together, and an empty error is what marks the line as accepted.
 * Accepted lines are checked value by value, including the defaults an empty line leaves, while
 * refused lines are only checked for having some error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"

using app::ParseOptions;

TEST(Options, GoodCommandLines) {
    auto r = ParseOptions({"--headless", "--map", "2", "--seed", "42", "--speed", "4", "--skip-intro", "--data-dir",
                           "/tmp/x", "--max-seconds", "12.5"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.map, 2);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_FLOAT_EQ(r.options.speed, 4);
    EXPECT_TRUE(r.options.skipIntro);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(*r.options.maxSeconds, 12.5);
    // An empty command line is accepted too. It gives map 1, wave 1 and no time limit, which is an
    // unset optional rather than a zero.
    auto d = ParseOptions({});
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.options.map, 1);
    EXPECT_FALSE(d.options.maxSeconds.has_value());
    EXPECT_EQ(d.options.wave, 1);
    EXPECT_FALSE(d.options.invulnerable);
    // Both of these options are taken here because --headless comes with them; the refused lines
    // below hold each of them without it.
    auto checking = ParseOptions({"--headless", "--as-watched", "--uneven-steps", "7"});
    ASSERT_EQ(checking.error, "");
    EXPECT_TRUE(checking.options.asWatched);
    EXPECT_EQ(checking.options.unevenSteps, 7u);
    EXPECT_FALSE(d.options.asWatched);
    EXPECT_FALSE(d.options.unevenSteps.has_value());
    // 1 and 15 are the ends of the accepted range, and their neighbours 0 and 16 are among the
    // refused lines below.
    for (int wave : {1, 5, 15}) {
        auto w = ParseOptions({"--wave", std::to_string(wave), "--invulnerable"});
        ASSERT_EQ(w.error, "") << wave;
        EXPECT_EQ(w.options.wave, wave);
        EXPECT_TRUE(w.options.invulnerable);
    }
}

// Plain --autopilot is the good player; a following word that is not an option names the kind.
TEST(Options, AutopilotKinds) {
    struct Case {
        std::vector<std::string> args;
        app::PilotKind kind;
    };
    // In the second case --headless must stay an option of its own instead of being read as a
    // kind; in the fourth, parsing has to go on after the kind.
    const std::vector<Case> cases = {
        {{"--autopilot"}, app::PilotKind::Good},
        {{"--autopilot", "--headless"}, app::PilotKind::Good},
        {{"--autopilot", "good"}, app::PilotKind::Good},
        {{"--autopilot", "simple", "--map", "2"}, app::PilotKind::Simple},
        {{"--autopilot", "idle"}, app::PilotKind::Idle},
    };
    for (const Case& c : cases) {
        auto r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "") << c.args.size();
        EXPECT_TRUE(r.options.autopilot);
        EXPECT_EQ(r.options.pilot, c.kind) << c.args.back();
    }
    EXPECT_FALSE(ParseOptions({"--headless"}).options.autopilot);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--map"},
        {"--map", "0"},
        {"--map", "4"},
        {"--map", "x"},
        {"--seed", "-1"},
        {"--speed", "0"},
        {"--speed", "nan"},
        {"--speed", "1e-46"},  // above 0 as a double, 0 as the float the clock runs on
        {"--max-seconds"},
        {"--max-seconds", "-3"},
        {"--data-dir", "--headless"},
        {"headless"},
        {"--wave"},
        {"--wave", "0"},
        {"--wave", "16"},
        {"--wave", "2.5"},
        {"--wave", "--invulnerable"},
        {"--autopilot", "clever"},
        {"--as-watched"},  // the window does the picture's work anyway
        {"--uneven-steps", "3"},
        {"--headless", "--uneven-steps"},
        {"--headless", "--uneven-steps", "-1"},
        {"--headless", "--uneven-steps", "2", "--replay", "r.rec"},
    };
    // The label names only the first word, so a failure on "--map" may come from any of its four
    // entries.
    for (auto& args : bad) EXPECT_NE(ParseOptions(args).error, "") << args[0];
}
