#pragma once
// The slowest game minute of a run, in game seconds per wall second: fed the run's game time
// after every frame, it closes a minute each time sixty game seconds have passed.
#include <algorithm>
#include <chrono>
#include <vector>

namespace benchsupport {

class SlowestMinute {
public:
    explicit SlowestMinute(std::chrono::steady_clock::time_point start) : minuteWall_(start) {}

    void Observe(double gameSeconds) {
        if (gameSeconds - minuteStart_ < 60) return;
        const auto now = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double>(now - minuteWall_).count();
        minutes_.push_back((gameSeconds - minuteStart_) / wall);
        minuteStart_ = gameSeconds;
        minuteWall_ = now;
    }
    // 0 when the run was shorter than a minute.
    double value() const { return minutes_.empty() ? 0 : *std::min_element(minutes_.begin(), minutes_.end()); }
    // Every closed minute's figure, in the order they were played: where in the run it slows.
    const std::vector<double>& minutes() const { return minutes_; }

private:
    std::vector<double> minutes_;
    double minuteStart_ = 0;
    std::chrono::steady_clock::time_point minuteWall_;
};

}  // namespace benchsupport
