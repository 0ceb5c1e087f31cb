#include "game/shell/LoadingSteps.h"

#include <chrono>

namespace game {

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void LoadingSteps::Add(std::string name, std::function<void()> step) {
    steps_.push_back({std::move(name), std::move(step), false});
}

void LoadingSteps::AddAlone(std::string name, std::function<void()> step) {
    steps_.push_back({std::move(name), std::move(step), true});
}

void LoadingSteps::Clear() {
    steps_.clear();
    next_ = 0;
}

void LoadingSteps::RunNext() {
    // The index moves first: a step that adds steps or clears the list finds it consistent.
    Step& step = steps_[next_++];
    if (step.run) {
        std::function<void()> run = std::move(step.run);
        run();
    }
}

int LoadingSteps::RunSlice(double budgetSeconds) {
    if (done()) return 0;
    const Clock& now = clock ? clock : Clock(WallSeconds);
    const double start = now();
    int count = 0;
    do {
        const bool alone = steps_[next_].alone;
        RunNext();
        ++count;
        if (alone) break;
    } while (!done() && !steps_[next_].alone && now() - start < budgetSeconds);
    return count;
}

int LoadingSteps::RunAll() {
    int count = 0;
    while (!done()) {
        RunNext();
        ++count;
    }
    return count;
}

float LoadingSteps::progress() const {
    if (steps_.empty()) return 1;
    return static_cast<float>(next_) / static_cast<float>(steps_.size());
}

}  // namespace game
