#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
    // Four parabolas, each bounce a quarter the height of the one before.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes the elastic wave pass through the end exactly. An amplitude below 1
// could not reach the end, so it is raised to 1.
float ElasticShift(float& amplitude, float period) {
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * std::asin(1 / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    if (period <= 0) period = 0.3f;
    float s = ElasticShift(amplitude, period);
    t -= 1;
    return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (period <= 0) period = 0.3f;
    float s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * kTwoPi / period) + 1;
}

float InOutElastic(float t, float amplitude, float period) {
    // Each half is squeezed into half the time, so a longer period keeps the wobble as wide.
    if (period <= 0) period = 0.3f * 1.5f;
    float s = ElasticShift(amplitude, period);
    t = t * 2 - 1;
    float wave = amplitude * std::sin((t - s) * kTwoPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * wave;
    return 0.5f * std::pow(2.0f, -10 * t) * wave + 1;
}

float InBack(float t, float s) {
    return t * t * ((s + 1) * t - s);
}
float OutBack(float t, float s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float InOutBack(float t, float s) {
    // The usual widening keeps the overshoot of each half as visible as a whole In or Out curve.
    s *= 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// The blink curve described next to the enum. With n blinks the time is cut into 2n-1 equal
// legs; leg k runs linearly from level(k) to level(k+1), where level(0) = 0, odd levels are
// the end (1), and even level i > 0 is a fall of depth d(x) at x = i / (2n-1):
//   d(x) = 1 - bias * x        for bias >= 0
//   d(x) = 1 + bias * (1 - x)  for bias < 0
// so level(i) = 1 - d(x). 2n-1 is odd, so the last leg always ends on the end.
float FlashCurve(float t, float overshoot, float period) {
    int blinks = std::max(1, static_cast<int>(std::lround(overshoot)));
    float bias = std::clamp(period, -1.0f, 1.0f);
    int legs = 2 * blinks - 1;
    auto level = [&](int i) -> float {
        if (i == 0) return 0;
        if (i % 2 == 1) return 1;
        float x = static_cast<float>(i) / static_cast<float>(legs);
        float depth = bias >= 0 ? 1 - bias * x : 1 + bias * (1 - x);
        return 1 - depth;
    };
    float p = t * static_cast<float>(legs);
    int k = std::min(static_cast<int>(p), legs - 1);
    float u = p - static_cast<float>(k);
    float a = level(k);
    return a + (level(k + 1) - a) * u;
}

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
float InOutPower(float t, int n) {
    if (t < 0.5f) return 0.5f * Power(2 * t, n);
    return 1 - 0.5f * Power(2 - 2 * t, n);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // Exact ends, so a finished tween lands on its end value whatever the curve's rounding.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
            return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            return 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        case Ease::InElastic:
            return InElastic(t, overshoot, period);
        case Ease::OutElastic:
            return OutElastic(t, overshoot, period);
        case Ease::InOutElastic:
            return InOutElastic(t, overshoot, period);
        case Ease::InBack:
            return InBack(t, overshoot);
        case Ease::OutBack:
            return OutBack(t, overshoot);
        case Ease::InOutBack:
            return InOutBack(t, overshoot);
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
            return 0.5f * OutBounce(2 * t - 1) + 0.5f;
        case Ease::Flash:
            return FlashCurve(t, overshoot, period);
        case Ease::InFlash:
            return FlashCurve(t * t, overshoot, period);
        case Ease::OutFlash:
            return FlashCurve(1 - (1 - t) * (1 - t), overshoot, period);
        case Ease::InOutFlash:
            return FlashCurve(InOutPower(t, 2), overshoot, period);
    }
    return t;
}

}  // namespace engine
