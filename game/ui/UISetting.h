#pragma once
#include "engine/core/Component.h"

namespace game {

// The settings shared with the rest of the game; the panel itself comes with the menu screens.
class UISetting : public engine::Component {
public:
    static inline bool IsVibrationOff = true;
    static inline bool IsSoundOff = false;
    static inline bool IsMusicOff = false;
    static constexpr const char* Vibration = "Vibration";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Music = "Music";
};

}  // namespace game
