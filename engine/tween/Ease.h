#pragma once

namespace engine {

// How a tween's progress is shaped over its duration. Every curve maps 0 to 0 and 1 to 1; Back
// and Elastic leave 0..1 on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    // Blinks between start and end: the value reaches the end `overshoot` times (rounded, at
    // least once), falling back in between, and rests on the end. `period` in -1..1 biases the
    // falls: 0 falls all the way back each time, > 0 makes later falls shallower (the blinking
    // settles), < 0 makes earlier falls shallower (the blinking grows). InFlash starts the
    // blinks slowly and speeds up, OutFlash slows down toward the end, InOutFlash does both.
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// The overshoot of Back, and the amplitude of Elastic, unless a tween asks for another.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for linear progress `t` (clamped to 0..1). `overshoot` is Back's overshoot,
// Elastic's amplitude or the Flash count; `period` is Elastic's period (0 picks the usual 0.3)
// or the Flash bias.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0);

}  // namespace engine
