#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, const Value& value) {
    auto it =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys.end() && it->time == time)
        it->value = value;
    else
        keys.insert(it, Key{time, value});
}

// Index of the first key strictly after `time`; callers have already handled the ends.
template <class Key>
size_t NextKey(const std::vector<Key>& keys, float time) {
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return static_cast<size_t>(it - keys.begin());
}

// The first key after `time` (keys have distinct times, so it is the one with the key before it
// at or before `time`), tried at the hint and just after it first.
template <class Key>
size_t NextKey(const std::vector<Key>& keys, float time, uint32_t& hint) {
    const size_t n = keys.size();
    for (size_t i = hint; i <= static_cast<size_t>(hint) + 1 && i < n; ++i)
        if (i > 0 && keys[i - 1].time <= time && time < keys[i].time) {
            hint = static_cast<uint32_t>(i);
            return i;
        }
    const size_t i = NextKey(keys, time);
    hint = static_cast<uint32_t>(i);
    return i;
}

// acos(d) / sqrt(1 - d) for d in [0, 1], error below 2e-8 (Abramowitz and Stegun 4.4.46).
float AcosFactor(float d) {
    return 1.5707963050f +
           d * (-0.2145988016f +
                d * (0.0889789874f +
                     d * (-0.0501743046f +
                          d * (0.0308918810f +
                               d * (-0.0170881256f + d * (0.0066700901f + d * -0.0012624911f))))));
}

// Taylor series, enough terms for float precision on [0, pi/2].
float SinHalfPi(float x) {
    const float x2 = x * x;
    return x *
           (1 + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 +
                                                           x2 * (1.0f / 362880 + x2 * (-1.0f / 39916800))))));
}

float CosHalfPi(float x) {
    const float x2 = x * x;
    return 1 + x2 * (-0.5f + x2 * (1.0f / 24 +
                                   x2 * (-1.0f / 720 +
                                         x2 * (1.0f / 40320 + x2 * (-1.0f / 3628800 + x2 / 479001600.0f)))));
}

}  // namespace

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(clipLength), loop(looping) {}

BoneTrack& AnimationClip::Track(std::string_view bone) {
    for (BoneTrack& t : tracks)
        if (t.boneName == bone) return t;
    tracks.push_back(BoneTrack{std::string(bone), {}, {}});
    return tracks.back();
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
    for (const BoneTrack& t : tracks)
        if (t.boneName == bone) return &t;
    return nullptr;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view bone, float time, const Vec3& localPosition) {
    InsertKey(Track(bone).positionKeys, time, localPosition);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view bone, float time, const Quat& localRotation) {
    InsertKey(Track(bone).rotationKeys, time, glm::normalize(localRotation));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName) {
    // After any event at the same time, so same-time events fire in the order they were added.
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(it, AnimationEvent{time, std::move(eventName)});
    return *this;
}

float AnimationClip::ClipTime(float t) const {
    if (!(length > 0)) return 0;
    if (loop) {
        float r = math::Repeat(t, length);
        return r >= length ? 0 : r;
    }
    return std::clamp(t, 0.0f, length);
}

namespace {

Vec3 Between(const PositionKey& a, const PositionKey& b, float time) {
    float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

Quat Between(const RotationKey& a, const RotationKey& b, float time) {
    return AnimationClip::Slerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

template <class Key>
auto EvaluateKeys(const std::vector<Key>& keys, float time, uint32_t* hint) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    size_t i = hint ? NextKey(keys, time, *hint) : NextKey(keys, time);
    return Between(keys[i - 1], keys[i], time);
}

}  // namespace

Vec3 AnimationClip::Evaluate(const std::vector<PositionKey>& keys, float time) {
    return EvaluateKeys(keys, time, nullptr);
}

Quat AnimationClip::Evaluate(const std::vector<RotationKey>& keys, float time) {
    return EvaluateKeys(keys, time, nullptr);
}

Vec3 AnimationClip::Evaluate(const std::vector<PositionKey>& keys, float time, uint32_t& hint) {
    return EvaluateKeys(keys, time, &hint);
}

Quat AnimationClip::Evaluate(const std::vector<RotationKey>& keys, float time, uint32_t& hint) {
    return EvaluateKeys(keys, time, &hint);
}

Quat AnimationClip::Slerp(const Quat& a, const Quat& bIn, float t) {
    Quat b = bIn;
    float d = glm::dot(a, b);
    if (d < 0) {
        b = -b;
        d = -d;
    }
    // Nearly equal rotations: the division below would blow up, and a straight blend is exact enough.
    if (d > 0.9995f) return glm::normalize(a + (b - a) * t);
    // Every bone of every rig goes through here each frame, so the angle and the sines come from
    // short polynomials instead of library calls. With d >= 0 the angle is at most 90 degrees,
    // where these are good to about 1e-7.
    const float theta = std::sqrt(1 - d) * AcosFactor(d);
    const float sinTheta = std::sqrt((1 - d) * (1 + d));
    const float x = t * theta;
    // sin((1-t)θ) = sinθ cos(tθ) - cosθ sin(tθ)
    const float wb = SinHalfPi(x) / sinTheta;
    const float wa = CosHalfPi(x) - d * wb;
    return a * wa + b * wb;
}

}  // namespace engine
