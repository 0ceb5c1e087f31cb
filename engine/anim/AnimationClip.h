#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PositionKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

struct RotationKey {
    float time = 0;
    Quat value{1, 0, 0, 0};
};

// Keyframes of one bone in its parent's space. A channel with no keys leaves the bone alone,
// so a clip can move only the bones it cares about.
struct BoneTrack {
    std::string boneName{};
    std::vector<PositionKey> positionKeys{};  // sorted by time
    std::vector<RotationKey> rotationKeys{};  // sorted by time
};

// A name handed to the animator's handlers when playback crosses `time` (clip seconds).
struct AnimationEvent {
    float time = 0;
    std::string name{};
};

// Keyframed motion of a rig, authored in code by the game's content.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop = false);

    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    // Builders keep keys and events in time order; a key at a time that already has one replaces it.
    AnimationClip& AddPositionKey(std::string_view bone, float time, const Vec3& localPosition);
    AnimationClip& AddRotationKey(std::string_view bone, float time, const Quat& localRotation);
    AnimationClip& AddEvent(float time, std::string eventName);

    // The track of `bone`, created empty when the clip has none yet.
    BoneTrack& Track(std::string_view bone);
    const BoneTrack* FindTrack(std::string_view bone) const;

    // Clip time for a playback time: wrapped for a loop, clamped to [0, length] otherwise.
    float ClipTime(float playbackTime) const;

    // Value of a channel at `time`: linear between keys, held before the first and after the last.
    // The channel must have at least one key.
    static Vec3 Evaluate(const std::vector<PositionKey>& keys, float time);
    static Quat Evaluate(const std::vector<RotationKey>& keys, float time);
    // The same, starting the key search from where the last one on this channel ended (`hint`,
    // updated): playback moves forward a little each frame, so it is nearly always that key or
    // the next, and the result is the same as without the hint.
    static Vec3 Evaluate(const std::vector<PositionKey>& keys, float time, uint32_t& hint);
    static Quat Evaluate(const std::vector<RotationKey>& keys, float time, uint32_t& hint);

    // Spherical interpolation along the shorter arc, so keys on opposite hemispheres of the
    // quaternion sphere do not swing the long way round.
    static Quat Slerp(const Quat& a, const Quat& b, float t);
};

}  // namespace engine
