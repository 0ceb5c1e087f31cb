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

// Work done on a worker thread: a step waiting for it ends a slice without running (not even as
// a slice's one step) and holds the steps after it; once ready it runs in the next slice. The
// build cannot wait: RunAll runs it ready or not. Each call notes its slowest step.
TEST(LoadingSteps, AStepWaitingForOtherWorkHoldsTheRestUntilReadyAndTheSlowestStepIsNamed) {
    Timed t;
    bool ready = false;
    t.Add('a', 0.002);
    t.Add('b', 0.005);
    t.steps.AddWhenReady("W", [&ready] { return ready; }, [&t] {
        t.now += 0.001;
        t.ran += 'W';
    });
    t.Add('c', 0.003);
    EXPECT_EQ(t.steps.RunSlice(1), 2);
    EXPECT_EQ(t.ran, "ab");
    EXPECT_EQ(t.steps.slowestOfLastRun().name, "b");
    EXPECT_DOUBLE_EQ(t.steps.slowestOfLastRun().seconds, 0.005);
    EXPECT_EQ(t.steps.runs(), 1);
    EXPECT_EQ(t.steps.RunSlice(1), 0);
    EXPECT_EQ(t.steps.RunSlice(0), 0);
    EXPECT_EQ(t.ran, "ab");
    EXPECT_EQ(t.steps.runs(), 1);  // nothing ran: the last run's timing stands
    EXPECT_FALSE(t.steps.done());
    ready = true;
    EXPECT_EQ(t.steps.RunSlice(1), 2);
    EXPECT_EQ(t.ran, "abWc");
    EXPECT_EQ(t.steps.slowestOfLastRun().name, "c");
    EXPECT_EQ(t.steps.runs(), 2);

    t.steps.Clear();
    ready = false;
    t.steps.AddWhenReady("V", [&ready] { return ready; }, [&t] {
        t.now += 0.004;
        t.ran += 'V';
    });
    t.Add('d', 0.001);
    EXPECT_EQ(t.steps.RunAll(), 2);
    EXPECT_EQ(t.ran, "abWcVd");
    EXPECT_EQ(t.steps.slowestOfLastRun().name, "V");
    EXPECT_DOUBLE_EQ(t.steps.slowestOfLastRun().seconds, 0.004);
}
