#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Random;
class Transform;

enum class LoopType : uint8_t {
    Restart,      // each loop jumps back to the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // each loop carries on from where the last one ended
};

enum class RotateMode : uint8_t {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // euler angles run as given, so 0 to 720 turns twice
    LocalAxisAdd,   // the end value is an euler amount added around the object's own axes
};

// One animated value. Tweens come from TweenManager (normally through the Tweens shortcuts) and
// go back to its pool once they end, so a Tween* is only meaningful while IsActive():
//  - the pointer never dangles while the manager lives, and an ended tween is not reused before
//    the end of the manager's next Update, so using the pointer in the frame it ended is safe
//    (every call is then a no-op);
//  - after that the object may belong to a new tween, so code that keeps a tween across frames
//    holds a TweenHandle, which checks the generation and ignores recycled tweens.
// Setters return the tween for chaining; set the options before the tween starts (the first
// update after its delay), since that is when the start value is read and the end computed.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween* SetEase(Ease ease);
    // `overshoot` is Back's overshoot, Elastic's amplitude or the Flash count; `period` is
    // Elastic's period or the Flash bias.
    Tween* SetEase(Ease ease, float overshoot, float period = 0);
    // `loops` of 0 or 1 plays once; -1 (any negative) loops until killed.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween* SetDelay(float seconds);
    // The end value is an offset from the start value.
    Tween* SetRelative(bool relative = true);
    // Real time: advances with the unscaled clock, so it keeps running while the game is paused.
    Tween* SetUpdate(bool independentUpdate);
    // Only the picture shows what this tween moves (a model's spin, a decoration, a floating
    // number): in a run nobody watches (Engine::skipUnseenWork) it keeps its clock, loops and
    // callbacks but writes its value only when it completes. Shakes and punches, which draw
    // random points as they go, always write.
    Tween* SetForLooks(bool forLooks = true);
    // Binds the tween to an object: it ends silently when the object is destroyed, and
    // TweenManager::Kill(object) finds it. The shortcuts set this to the object they animate.
    Tween* SetTarget(const Object* target);
    Tween* OnComplete(std::function<void()> callback);

    // Ends the tween. With `complete` it first jumps to the end and calls the completion
    // callback; without, the value stays where it is and no callback runs.
    void Kill(bool complete = false);
    // Jumps to the end value (for endless loops, the end of the current loop), calls the
    // completion callback once and ends the tween.
    void Complete();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return state_ == State::Active; }
    bool IsPlaying() const { return state_ == State::Active && !paused_; }
    // The delay is over and the start value has been read.
    bool IsStarted() const { return started_; }

    float duration() const { return duration_; }
    // Seconds into the current loop.
    float elapsed() const { return static_cast<float>(position_); }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    int completedLoops() const { return completedLoops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool isRelative() const { return relative_; }
    bool isIndependentUpdate() const { return independentUpdate_; }
    const Object* target() const { return target_; }
    // Changes each time the pool hands this object out again.
    uint32_t generation() const { return generation_; }

private:
    friend class TweenManager;
    friend class Tweens;

    enum class State : uint8_t { Free, Active, Ended };
    // What the tween writes to.
    enum class Property : uint8_t {
        Custom,
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation,
    };
    enum class Value : uint8_t { Float, Vec3, Color, Rotation };
    enum class Shape : uint8_t { Plain, Jump, Punch, Shake, LookAt };

    Tween() = default;
    void Reset(Ease defaultEase);
    // Lets go of callbacks and their captures as soon as the tween is recycled.
    void ReleaseCallbacks();
    void Advance(double dt, bool unseen);
    void Startup();
    void Finish();
    void EndSilently() { state_ = State::Ended; }
    bool TargetAlive() const { return !hasTarget_ || !life_.expired(); }
    void ApplyAt(int loop, float u);

    float ReadFloat() const;
    Vec3 ReadVec3() const;
    Color ReadColor() const;
    Quat ReadRotation() const;
    void WriteFloat(float v);
    void WriteVec3(const Vec3& v);
    void WriteColor(const Color& c);
    void WriteRotation(const Quat& q);
    Vec4 ReadValue() const;
    void WriteValue(const Vec4& v);

    Vec3 PunchOffset(float u) const;
    Vec3 ShakeOffset(int loop, float u);
    Vec3 NextShakePoint(int index);

    // Timing.
    float duration_ = 0;
    float delay_ = 0;
    double delayElapsed_ = 0;
    double position_ = 0;
    int loops_ = 1;
    int completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultOvershoot;
    float period_ = 0;
    bool relative_ = false;
    bool independentUpdate_ = false;
    bool forLooks_ = false;
    bool paused_ = false;
    bool started_ = false;
    State state_ = State::Free;
    uint32_t generation_ = 0;
    // Whether its target is still there, read by the manager's pass over every running tween:
    // beside the state it reads too.
    bool hasTarget_ = false;
    LifeHandle life_;
    const Object* target_ = nullptr;

    // What is animated.
    Property property_ = Property::Custom;
    Value value_ = Value::Float;
    Shape shape_ = Shape::Plain;
    RotateMode rotateMode_ = RotateMode::Fast;
    int8_t axis_ = -1;  // one component of a Vec3 property, or -1 for all of it
    Transform* transform_ = nullptr;
    std::function<float()> getFloat_;
    std::function<void(float)> setFloat_;
    std::function<Vec3()> getVec3_;
    std::function<void(const Vec3&)> setVec3_;
    std::function<Color()> getColor_;
    std::function<void(const Color&)> setColor_;

    // Values. Float, Vec3 and Color share Vec4 slots; rotations keep their start as a quaternion.
    Vec4 endArg_{0};  // as given: end value, offset, look-at point, punch or shake strength
    Vec4 start_{0};
    Vec4 change_{0};
    Quat startRotation_{1, 0, 0, 0};
    Vec3 turnAxis_{0, 1, 0};  // Fast rotation: the turn from start to end as angle and axis
    float turnDegrees_ = 0;
    Vec3 up_{0, 1, 0};

    // Jump, punch and shake.
    float jumpHeight_ = 0;
    int jumpCount_ = 1;
    int vibrato_ = 10;
    float elasticity_ = 1;
    float randomness_ = 90;
    Random* random_ = nullptr;
    int shakePoints_ = 2;
    int shakeLoop_ = -1;
    int shakeSegment_ = -1;
    Vec3 shakeFrom_{0};
    Vec3 shakeTo_{0};
    Vec3 shakeDir_{0};

    Tween* nextFree_ = nullptr;

    std::function<void()> onComplete_;
};

}  // namespace engine
