#pragma once
#include "engine/services/Vibrator.h"

namespace engine {

// Rumbles a connected haptic device through SDL (engine::Device), which also counts requests.
class DeviceVibrator : public Vibrator {
public:
    void Vibrate(int milliseconds) override;
};

}  // namespace engine
