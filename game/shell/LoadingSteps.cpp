/*
 * Keeps a list of steps and the index of the next one. RunSlice takes as many as the time budget
 * allows and RunAll takes the rest; both go through RunNext, which advances the index, runs the
 * step and times it.
 */
#include "game/shell/LoadingSteps.h"

#include <chrono>

namespace game {

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void LoadingSteps::Add(std::string name, std::function<void()> step) {
    steps_.push_back({std::move(name), std::move(step), false, {}});
}

void LoadingSteps::AddAlone(std::string name, std::function<void()> step) {
    steps_.push_back({std::move(name), std::move(step), true, {}});
}

void LoadingSteps::AddWhenReady(std::string name, std::function<bool()> ready, std::function<void()> step) {
    steps_.push_back({std::move(name), std::move(step), false, std::move(ready)});
}

void LoadingSteps::Clear() {
    steps_.clear();
    // The index goes back with the list; the timing and the run count stay.
    next_ = 0;
}

// Valid only while steps remain: callers test done() first.
bool LoadingSteps::NextReady() const {
    const Step& step = steps_[next_];
    return !step.ready || step.ready();
}

void LoadingSteps::RunNext(const Clock& now, double& before) {
    // The index moves first: a step that adds steps or clears the list finds it consistent.
    // The name is copied for the same reason.
    Step& step = steps_[next_++];
    std::string name = step.name;
    if (step.run) {
        // Moved out so the function stays alive if the step clears or grows the list; the step
        // reference must not be used after the call.
        std::function<void()> run = std::move(step.run);
        run();
    }
    const double after = now();
    if (after - before >= slowest_.seconds) slowest_ = {std::move(name), after - before};
    before = after;
}

int LoadingSteps::RunSlice(double budgetSeconds) {
    if (done() || !NextReady()) return 0;
    const Clock& now = clock ? clock : Clock(WallSeconds);
    const double start = now();
    double before = start;
    slowest_ = {};
    int count = 0;
    // The budget is checked between steps, so the last one may overrun: with 0.005 s and steps of
    // 0.002 s, three run and end at 0.006. A lone step further on waits for the next slice.
    do {
        const bool alone = steps_[next_].alone;
        RunNext(now, before);
        ++count;
        if (alone) break;
    } while (!done() && !steps_[next_].alone && before - start < budgetSeconds && NextReady());
    ++runs_;
    return count;
}

int LoadingSteps::RunAll() {
    if (done()) return 0;
    const Clock& now = clock ? clock : Clock(WallSeconds);
    double before = now();
    slowest_ = {};
    int count = 0;
    while (!done()) {
        RunNext(now, before);
        ++count;
    }
    ++runs_;
    return count;
}

float LoadingSteps::progress() const {
    if (steps_.empty()) return 1;
    return static_cast<float>(next_) / static_cast<float>(steps_.size());
}

}  // namespace game
