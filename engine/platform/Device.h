#pragma once
#include <string>

namespace engine {

// The handset's small services: vibration, opening links, the target frame rate.
class Device {
public:
    // Rumbles a connected haptic device through SDL when there is one; counts every request so
    // the game's vibration rules can be checked on a desktop.
    static void Vibrate(int milliseconds);
    static int vibrationCount();
    static int lastVibrationMs();
    static void ResetCounters();

    // Hands the link to the system's browser; false when that failed.
    static bool OpenURL(const std::string& url);

    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
};

}  // namespace engine
