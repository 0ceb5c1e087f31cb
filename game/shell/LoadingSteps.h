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
    void Clear();

    // Runs steps in order until `budgetSeconds` have gone by on the clock, and at least one.
    // Returns how many ran.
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

private:
    struct Step {
        std::string name;
        std::function<void()> run;
        bool alone = false;
    };
    void RunNext();

    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace game
