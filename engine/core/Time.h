#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks. Inside fixed steps `deltaTime` is the fixed step and `time` the fixed clock.
struct Time {
    float deltaTime = 0;          // scaled frame time
    float unscaledDeltaTime = 0;  // real frame time
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start (advances through pauses)
    double fixedTime = 0;     // scaled seconds at the last fixed step
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
