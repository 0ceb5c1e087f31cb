/*
 * Moves one value from a start to an end over time: a number, a vector, a color or a rotation. The
 * setters only store options; Advance then adds frame time, and once the delay is over Startup
 * reads the start value and works out the change. From there ApplyAt turns a loop number and a
 * fraction of the duration into a value and writes it through the callbacks or the transform.
 * Finish writes the last value, marks the tween ended and runs the completion callback. Reset
 * returns the object to its defaults for another use.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Some float frame times sum a hair short of round durations (fifty 1/50 s frames make less
// than 1 s); this keeps a 1 s tween at 50 frames per second from needing a 51st frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

Tween* Tween::SetEase(Ease ease) {
    return SetEase(ease, kDefaultOvershoot, 0);
}

Tween* Tween::SetEase(Ease ease, float overshoot, float period) {
    ease_ = ease;
    overshoot_ = overshoot;
    period_ = period;
    return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
    // Any negative count is stored as -1, which runs without end; 0 becomes 1, so a tween plays at
    // least once.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return this;
}

Tween* Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return this;
}

Tween* Tween::SetRelative(bool relative) {
    relative_ = relative;
    return this;
}

Tween* Tween::SetUpdate(bool independentUpdate) {
    independentUpdate_ = independentUpdate;
    return this;
}

Tween* Tween::SetForLooks(bool forLooks) {
    forLooks_ = forLooks;
    return this;
}

Tween* Tween::SetTarget(const Object* target) {
    target_ = target;
    hasTarget_ = target != nullptr;
    if (target)
        life_ = target->LifeToken();
    else
        life_.reset();
    return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return this;
}

void Tween::Kill(bool complete) {
    if (state_ != State::Active) return;
    if (complete)
        Complete();
    else
        EndSilently();
}

// Jumps to the end value and runs the callback, unless the target is gone. An endless tween stops
// at the end of the loop it is in.
void Tween::Complete() {
    if (state_ != State::Active) return;
    if (!TargetAlive()) {
        EndSilently();
        return;
    }
    // A tween still in its delay has not read its start yet, and the end value is computed from
    // start plus change.
    if (!started_) Startup();
    Finish();
}

void Tween::Reset(Ease defaultEase) {
    duration_ = 0;
    delay_ = 0;
    delayElapsed_ = 0;
    position_ = 0;
    loops_ = 1;
    completedLoops_ = 0;
    loopType_ = LoopType::Restart;
    ease_ = defaultEase;
    overshoot_ = kDefaultOvershoot;
    period_ = 0;
    relative_ = false;
    independentUpdate_ = false;
    forLooks_ = false;
    paused_ = false;
    started_ = false;
    state_ = State::Active;
    // Counted up, not set back to a default, so each reuse has a different number from the use
    // before.
    ++generation_;
    property_ = Property::Custom;
    value_ = Value::Float;
    shape_ = Shape::Plain;
    rotateMode_ = RotateMode::Fast;
    axis_ = -1;
    transform_ = nullptr;
    ReleaseCallbacks();
    target_ = nullptr;
    hasTarget_ = false;
    endArg_ = start_ = change_ = Vec4(0);
    startRotation_ = Quat(1, 0, 0, 0);
    turnAxis_ = Vec3(0, 1, 0);
    turnDegrees_ = 0;
    up_ = math::kUp;
    jumpHeight_ = 0;
    jumpCount_ = 1;
    vibrato_ = 10;
    elasticity_ = 1;
    randomness_ = 90;
    random_ = nullptr;
    shakePoints_ = 2;
    shakeLoop_ = -1;
    shakeSegment_ = -1;
    shakeFrom_ = shakeTo_ = shakeDir_ = Vec3(0);
    nextFree_ = nullptr;
}

void Tween::ReleaseCallbacks() {
    getFloat_ = nullptr;
    setFloat_ = nullptr;
    getVec3_ = nullptr;
    setVec3_ = nullptr;
    getColor_ = nullptr;
    setColor_ = nullptr;
    onComplete_ = nullptr;
    life_.reset();
}

// Until the delay is over nothing is read or written. With a delay of 0.5 s and frames of 0.2 s,
// the third frame reaches 0.6 and starts the tween with 0.1 s already played.
void Tween::Advance(double dt, bool unseen) {
    if (!started_) {
        delayElapsed_ += dt;
        if (delayElapsed_ + kTimeEpsilon < delay_) return;
        // What is left of this frame after the delay already counts, so delay + duration ends
        // on time.
        dt = std::max(0.0, delayElapsed_ - delay_);
        Startup();
    }
    // Handled before the divisions by duration_ below. It also ends an endless tween, which would
    // otherwise have no length to loop over.
    if (duration_ <= 0) {
        Finish();
        return;
    }
    position_ += dt;
    if (position_ + kTimeEpsilon >= duration_) {
        // One long frame may cross several loops: with a duration of 1 s, a position of 3.2 gives
        // 3 wraps and leaves 0.2.
        double wraps = std::floor((position_ + kTimeEpsilon) / duration_);
        if (loops_ > 0 && completedLoops_ + wraps >= loops_) {
            Finish();
            return;
        }
        completedLoops_ += static_cast<int>(wraps);
        // The epsilon can count a wrap slightly early, which would leave a tiny negative position.
        position_ = std::max(0.0, position_ - wraps * duration_);
    }
    // Only the write is skipped: time and loops have already moved on, and Finish still writes the
    // end. A shake must run on because ApplyAt is where it draws its random points.
    if (unseen && forLooks_ && shape_ != Shape::Punch && shape_ != Shape::Shake) return;
    ApplyAt(completedLoops_, static_cast<float>(position_ / duration_));
}

// Runs once, after the delay, so the tween starts from where the property is by then. From a start
// of 2 with an argument of 5, the change is 3 for an absolute tween, ending at 5, or 5 for a
// relative one, ending at 7.
void Tween::Startup() {
    started_ = true;
    if (value_ != Value::Rotation) {
        start_ = ReadValue();
        if (shape_ == Shape::Plain || shape_ == Shape::Jump) change_ = relative_ ? endArg_ : endArg_ - start_;
        // A vibrato of 10 over 0.5 s gives 5 points. At least 2 are needed, since NextShakePoint
        // divides by shakePoints_ - 1.
        if (shape_ == Shape::Shake)
            shakePoints_ = std::max(2, static_cast<int>(std::lround(vibrato_ * duration_)));
        return;
    }

    startRotation_ = ReadRotation();
    const Vec3 given(endArg_);
    Quat end = startRotation_;
    switch (shape_) {
        case Shape::Punch:
            return;
        case Shape::Shake:
            shakePoints_ = std::max(2, static_cast<int>(std::lround(vibrato_ * duration_)));
            return;
        case Shape::LookAt: {
            Vec3 dir = given - transform_->position();
            // When the point to look at is the object's own position there is no direction, so the
            // end stays the start rotation and nothing turns.
            if (glm::length(dir) > 1e-6f) end = math::LookRotation(dir, up_);
            break;
        }
        case Shape::Plain:
        case Shape::Jump:
            // Euler angles are interpolated as plain numbers, so going from 0 to 720 makes two
            // full turns. A quaternion for 720 degrees equals no turn at all.
            if (rotateMode_ == RotateMode::FastBeyond360) {
                Vec3 from = math::ToEuler(startRotation_);
                start_ = Vec4(from, 0);
                change_ = Vec4(relative_ ? given : given - from, 0);
                return;
            }
            if (rotateMode_ == RotateMode::LocalAxisAdd) {
                change_ = Vec4(given, 0);
                return;
            }
            end = math::Euler(relative_ ? math::ToEuler(startRotation_) + given : given);
            break;
    }
    // The turn from start to end, on the side of the sphere that makes it 180 degrees or less.
    Quat turn = glm::normalize(end * glm::inverse(startRotation_));
    // A quaternion and its negative are the same rotation. A negative w stands for more than 180
    // degrees, so flipping the sign turns 270 degrees one way into 90 the other way.
    if (turn.w < 0) turn = -turn;
    float half = std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    float s = std::sin(half);
    // With w at 0 or more, half is at most 90 degrees, so a tiny sine can only mean almost no
    // turn. The axis is then arbitrary, and dividing by s is avoided.
    if (s < 1e-6f) {
        turnDegrees_ = 0;
        turnAxis_ = math::kUp;
    } else {
        turnDegrees_ = 2 * half * math::kRad2Deg;
        turnAxis_ = Vec3(turn.x, turn.y, turn.z) / s;
    }
}

void Tween::Finish() {
    int last = loops_ > 0 ? loops_ - 1 : completedLoops_;
    // The last loop's direction counts: a Yoyo tween of 2 loops ends with loop 1, which runs
    // backward and so lands on the start value.
    ApplyAt(last, 1);
    completedLoops_ = last + 1;
    position_ = duration_;
    // Set before the callback runs, so a Kill or Complete called from inside it does nothing.
    state_ = State::Ended;
    // Moved out first: the callback may give this tween a new callback or start other tweens.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

void Tween::ApplyAt(int loop, float u) {
    if (shape_ == Shape::Punch || shape_ == Shape::Shake) {
        // These come back to the start by themselves; the ease only reshapes their time.
        float t = Evaluate(ease_, u, overshoot_, period_);
        Vec3 offset = shape_ == Shape::Punch ? PunchOffset(t) : ShakeOffset(loop, t);
        if (value_ == Value::Rotation)
            WriteRotation(startRotation_ * math::Euler(offset));
        else
            WriteVec3(Vec3(start_) + offset);
        return;
    }

    const bool backward = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    const float along = backward ? 1 - u : u;
    const float eased = Evaluate(ease_, along, overshoot_, period_);
    // Incremental loops continue from where the last one ended. Halfway through loop 2 with a
    // linear ease the amount is 2.5, so a start of 1 and a change of 4 give 11.
    const float amount = (loopType_ == LoopType::Incremental ? static_cast<float>(loop) : 0.0f) + eased;

    if (value_ == Value::Rotation) {
        // Multiplying on the right turns about the object's own axes, on the left about the axes
        // of the space the rotation is read in. The left form matches Startup, which measured the
        // turn as end times inverse start.
        if (shape_ != Shape::LookAt && rotateMode_ == RotateMode::FastBeyond360)
            WriteRotation(math::Euler(Vec3(start_) + Vec3(change_) * amount));
        else if (shape_ != Shape::LookAt && rotateMode_ == RotateMode::LocalAxisAdd)
            WriteRotation(startRotation_ * math::Euler(Vec3(change_) * amount));
        else
            WriteRotation(math::AngleAxis(turnDegrees_ * amount, turnAxis_) * startRotation_);
        return;
    }

    Vec4 v = start_ + change_ * amount;
    if (shape_ == Shape::Jump) {
        // Equal-time parabolic hops over linear time, so each hop lands before the next starts
        // whatever the ease does to the ground travel.
        float hops = along * static_cast<float>(jumpCount_);
        // With 2 jumps, a quarter of the way along is hops 0.5, the top of the first one, where 4
        // * f * (1 - f) is 1 and the full height is added.
        float f = hops - std::floor(hops);
        v.y += 4 * jumpHeight_ * f * (1 - f);
    }
    WriteValue(v);
}

// Makes vibrato_ full swings that fade in a straight line to zero. Elasticity scales only the
// swings to the far side of the start, so 0 removes them.
Vec3 Tween::PunchOffset(float u) const {
    if (u >= 1 || u <= 0) return Vec3(0);
    float swing = std::sin(2 * math::kPi * static_cast<float>(vibrato_) * u);
    if (swing < 0) swing *= elasticity_;
    return Vec3(endArg_) * (swing * (1 - u));
}

Vec3 Tween::ShakeOffset(int loop, float u) {
    if (u >= 1 || u <= 0) return Vec3(0);
    // Each loop begins again from no offset and draws new points.
    if (loop != shakeLoop_) {
        shakeLoop_ = loop;
        shakeSegment_ = -1;
        shakeTo_ = Vec3(0);
    }
    float p = u * static_cast<float>(shakePoints_);
    // An ease such as Back can move time backward, but earlier points are not kept. The segment
    // therefore never goes down within a loop, and the clamp below holds the offset at shakeFrom_
    // meanwhile.
    int segment = std::max(shakeSegment_, std::min(static_cast<int>(p), shakePoints_ - 1));
    // Points are drawn in order as time reaches them, so the same seed shakes the same way at
    // any frame rate.
    while (shakeSegment_ < segment) {
        ++shakeSegment_;
        shakeFrom_ = shakeTo_;
        // The last leg heads for zero, so the shake returns to the start without a jump.
        shakeTo_ = shakeSegment_ + 1 < shakePoints_ ? NextShakePoint(shakeSegment_ + 1) : Vec3(0);
    }
    return glm::mix(shakeFrom_, shakeTo_, std::clamp(p - static_cast<float>(segment), 0.0f, 1.0f));
}

Vec3 Tween::NextShakePoint(int index) {
    // Shared by all tweens that were given no generator, so their shakes depend on one another's
    // draws.
    static Random fallback;
    Random& random = random_ ? *random_ : fallback;
    if (index == 1) {
        shakeDir_ = random.onUnitSphere();
    } else {
        // Each shake swings back across the start, wandering off the straight line by up to
        // `randomness` degrees.
        float wander = random.Range(-randomness_, randomness_);
        shakeDir_ = math::AngleAxis(wander, random.onUnitSphere()) * -shakeDir_;
    }
    // With 5 points, indexes 1 to 4 fade by 1, 0.75, 0.5 and 0.25. The strength is applied per
    // axis, so an axis with 0 stays still.
    float fade = static_cast<float>(shakePoints_ - index) / static_cast<float>(shakePoints_ - 1);
    return shakeDir_ * Vec3(endArg_) * fade;
}

// ---- reading and writing the animated property ------------------------------------------------

float Tween::ReadFloat() const {
    switch (property_) {
        case Property::Custom:
            return getFloat_ ? getFloat_() : 0;
        default:
            // A single axis of a transform property; axis_ must be 0, 1 or 2 here, not the -1 that
            // Reset leaves.
            return ReadVec3()[axis_];
    }
}

Vec3 Tween::ReadVec3() const {
    switch (property_) {
        case Property::Custom:
            return getVec3_ ? getVec3_() : Vec3(0);
        case Property::Position:
            return transform_->position();
        case Property::LocalPosition:
            return transform_->localPosition();
        case Property::LocalScale:
            return transform_->localScale();
        default:
            return Vec3(0);
    }
}

Color Tween::ReadColor() const {
    return getColor_ ? getColor_() : Color();
}

Quat Tween::ReadRotation() const {
    return property_ == Property::LocalRotation ? transform_->localRotation() : transform_->rotation();
}

void Tween::WriteFloat(float v) {
    switch (property_) {
        case Property::Custom:
            if (setFloat_) setFloat_(v);
            break;
        default: {
            // Only this axis: other tweens may be moving the other two.
            Vec3 p = ReadVec3();
            p[axis_] = v;
            WriteVec3(p);
        }
    }
}

void Tween::WriteVec3(const Vec3& v) {
    switch (property_) {
        case Property::Custom:
            if (setVec3_) setVec3_(v);
            break;
        case Property::Position:
            transform_->SetPosition(v);
            break;
        case Property::LocalPosition:
            transform_->SetLocalPosition(v);
            break;
        case Property::LocalScale:
            transform_->SetLocalScale(v);
            break;
        default:
            break;
    }
}

void Tween::WriteColor(const Color& c) {
    if (setColor_) setColor_(c);
}

void Tween::WriteRotation(const Quat& q) {
    if (property_ == Property::LocalRotation)
        transform_->SetLocalRotation(q);
    else
        transform_->SetRotation(q);
}

// Numbers, vectors and colors are all packed into a Vec4, so ApplyAt can blend them with the same
// sum. Rotations take their own path through ReadRotation and WriteRotation.
Vec4 Tween::ReadValue() const {
    switch (value_) {
        case Value::Float:
            return Vec4(ReadFloat(), 0, 0, 0);
        case Value::Vec3:
            return Vec4(ReadVec3(), 0);
        case Value::Color:
            return ReadColor().vec();
        case Value::Rotation:
            break;
    }
    return Vec4(0);
}

void Tween::WriteValue(const Vec4& v) {
    switch (value_) {
        case Value::Float:
            WriteFloat(v.x);
            break;
        case Value::Vec3:
            WriteVec3(Vec3(v));
            break;
        case Value::Color:
            WriteColor(Color::FromVec(v));
            break;
        case Value::Rotation:
            break;
    }
}

}  // namespace engine
