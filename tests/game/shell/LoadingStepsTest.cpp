#include <gtest/gtest.h>

#include <string>

#include "game/shell/LoadingSteps.h"

using game::LoadingSteps;

namespace {

// Steps that each take `cost` seconds of a clock the test owns, and note their names in order.
struct Timed {
    double now = 0;
    std::string ran;
    LoadingSteps steps;
    Timed() {
        steps.clock = [this] { return now; };
    }
    void Add(char name, double cost, bool alone = false) {
        auto run = [this, name, cost] {
            now += cost;
            ran += name;
        };
        if (alone)
            steps.AddAlone(std::string(1, name), run);
        else
            steps.Add(std::string(1, name), run);
    }
};

}  // namespace

TEST(LoadingSteps, ASliceRunsStepsInOrderUntilItsBudgetIsSpentAndAtLeastOne) {
    Timed t;
    for (char c : std::string("abcde")) t.Add(c, 0.004);
    EXPECT_FLOAT_EQ(t.steps.progress(), 0);
    EXPECT_EQ(t.steps.RunSlice(0.01), 3);  // 8 ms spent after two: a third starts
    EXPECT_EQ(t.ran, "abc");
    EXPECT_FLOAT_EQ(t.steps.progress(), 0.6f);
    EXPECT_EQ(t.steps.RunSlice(0), 1);  // a spent budget still moves one step on
    EXPECT_EQ(t.steps.RunSlice(0.01), 1);
    EXPECT_TRUE(t.steps.done());
    EXPECT_EQ(t.steps.RunSlice(0.01), 0);
    EXPECT_EQ(t.ran, "abcde");
    EXPECT_FLOAT_EQ(t.steps.progress(), 1);
}

TEST(LoadingSteps, AHeavyStepRunsAloneAndStepsItAddsComeAfterTheRest) {
    Timed t;
    t.Add('a', 0.001);
    t.Add('B', 0.020, true);
    t.steps.Add("adds", [&t] {
        t.ran += '+';
        t.Add('z', 0.001);
    });
    t.Add('c', 0.001);
    EXPECT_EQ(t.steps.RunSlice(1), 1);  // stops before the heavy one
    EXPECT_EQ(t.steps.RunSlice(1), 1);  // the heavy one on its own
    EXPECT_EQ(t.ran, "aB");
    EXPECT_EQ(t.steps.RunSlice(1), 3);
    EXPECT_EQ(t.ran, "aB+cz");
    EXPECT_EQ(t.steps.size(), 5u);

    t.steps.Clear();
    EXPECT_TRUE(t.steps.done());
    EXPECT_FLOAT_EQ(t.steps.progress(), 1);  // nothing to do is all done
    t.Add('x', 1, true);
    t.Add('y', 1, true);
    EXPECT_EQ(t.steps.RunAll(), 2);  // the build cannot wait: budget and heaviness do not count
    EXPECT_EQ(t.ran, "aB+czxy");
}
