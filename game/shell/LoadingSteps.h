#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// Work a scene's build can have done ahead of it, run a slice per frame while the loading
// screen is up, so no frame carries all of it: pictures painted, meshes made and uploaded.
// How many steps a frame runs depends on the wall clock, so a step may only prepare what the
// build would otherwise make on the spot (its result the same whenever it runs) and never touch
// what a rule reads or draw from the game's random generator.
class LoadingSteps {
public:
    using Clock = std::function<double()>;  // seconds, any origin

    void Add(std::string name, std::function<void()> step);
    // A step that takes a slice's whole budget or more: it runs only at the start of a slice,
    // and ends it.
    void AddAlone(std::string name, std::function<void()> step);
    // A step that takes up work done elsewhere (on a worker thread): a slice that comes to it
    // while `ready` says no ends there, and the steps after it wait with it. RunAll runs it all
    // the same, so the step must then wait for that work itself.
    void AddWhenReady(std::string name, std::function<bool()> ready, std::function<void()> step);
    void Clear();

    // Runs steps in order until `budgetSeconds` have gone by on the clock, and at least one
    // unless the next one is not ready. Returns how many ran.
    int RunSlice(double budgetSeconds);
    // Runs whatever is left (the build cannot wait any longer).
    int RunAll();

    bool done() const { return next_ >= steps_.size(); }
    // Share of the steps run, 1 when there are none.
    float progress() const;
    size_t size() const { return steps_.size(); }
    size_t ran() const { return next_; }
    // The clock a slice is timed with; the wall clock when empty (tests give their own).
    Clock clock;

    // For benchmarks: the slowest step of the last slice (or RunAll) that ran any, by the
    // clock, and how many such calls there have been (a frame that changed it ran steps).
    struct Timing {
        std::string name;
        double seconds = 0;
    };
    const Timing& slowestOfLastRun() const { return slowest_; }
    int runs() const { return runs_; }

private:
    struct Step {
        std::string name;
        std::function<void()> run;
        bool alone = false;
        std::function<bool()> ready;  // empty: always
    };
    // Runs the next step; `before` is the clock when it began, the clock after it on return.
    void RunNext(const Clock& now, double& before);
    bool NextReady() const;

    std::vector<Step> steps_;
    size_t next_ = 0;
    Timing slowest_;
    int runs_ = 0;
};

}  // namespace game
