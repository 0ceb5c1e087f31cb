/*
 * Starts tweens by filling in the fields of a blank one from the manager. Transform shortcuts pass
 * through OnTransform and Begin, which bind the tween to the transform, while the To overloads
 * store a getter and setter and bind nothing. Several shortcuts build a related tween first and
 * then overwrite its property, which works because the start value is read only once the tween
 * starts, in a later Update. An engine must be current for any of these calls.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

TweenManager& Tweens::Manager() {
    return Engine::Current()->tweens;
}

Tween* Tweens::Begin(const Object* target, float duration) {
    Tween* tw = Manager().Create();
    tw->duration_ = std::max(0.0f, duration);
    if (!target) {
        Log::Error("Tween started on a null object; it does nothing");
        // Create has already put the tween in the running list, so the next Update collects it
        // like any other ended tween.
        tw->EndSilently();
        return tw;
    }
    tw->SetTarget(target);
    return tw;
}

// What `end` means depends on the shape: a final value or offset, a look-at point, a punch or a
// shake strength. With a null transform the fields are still filled in, but the tween has already
// ended.
Tween* Tweens::OnTransform(Transform* t, Tween::Property property, Tween::Value value, Tween::Shape shape,
                           const Vec3& end, float duration, int axis) {
    Tween* tw = Begin(t, duration);
    tw->transform_ = t;
    tw->property_ = property;
    tw->value_ = value;
    tw->shape_ = shape;
    tw->axis_ = static_cast<int8_t>(axis);
    // A single-axis value goes in the first slot whichever axis it is for. MoveY to 5 arrives as
    // (5, 5, 5) with axis 1 and is stored as (5, 0, 0, 0), while `axis_` remembers the component
    // to animate.
    tw->endArg_ = axis >= 0 ? Vec4(end[axis], 0, 0, 0) : Vec4(end, 0);
    return tw;
}

// ---- transform --------------------------------------------------------------------------------

Tween* Tweens::Move(Transform* t, const Vec3& end, float duration) {
    return OnTransform(t, P::Position, V::Vec3, S::Plain, end, duration);
}
// The single-axis shortcuts repeat `end` in all three components, so OnTransform can index it by
// axis, and use the Float kind because one number is animated.
Tween* Tweens::MoveX(Transform* t, float end, float duration) {
    return OnTransform(t, P::Position, V::Float, S::Plain, Vec3(end), duration, 0);
}
Tween* Tweens::MoveY(Transform* t, float end, float duration) {
    return OnTransform(t, P::Position, V::Float, S::Plain, Vec3(end), duration, 1);
}
Tween* Tweens::MoveZ(Transform* t, float end, float duration) {
    return OnTransform(t, P::Position, V::Float, S::Plain, Vec3(end), duration, 2);
}
Tween* Tweens::LocalMove(Transform* t, const Vec3& end, float duration) {
    return OnTransform(t, P::LocalPosition, V::Vec3, S::Plain, end, duration);
}
Tween* Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalPosition, V::Float, S::Plain, Vec3(end), duration, 0);
}
Tween* Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalPosition, V::Float, S::Plain, Vec3(end), duration, 1);
}
Tween* Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalPosition, V::Float, S::Plain, Vec3(end), duration, 2);
}
Tween* Tweens::Scale(Transform* t, const Vec3& end, float duration) {
    return OnTransform(t, P::LocalScale, V::Vec3, S::Plain, end, duration);
}
// Uniform scale is a full Vec3 tween towards the same number on each axis, so unequal starting
// scales end up equal.
Tween* Tweens::Scale(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalScale, V::Vec3, S::Plain, Vec3(end), duration);
}
Tween* Tweens::ScaleX(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalScale, V::Float, S::Plain, Vec3(end), duration, 0);
}
Tween* Tweens::ScaleY(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalScale, V::Float, S::Plain, Vec3(end), duration, 1);
}
Tween* Tweens::ScaleZ(Transform* t, float end, float duration) {
    return OnTransform(t, P::LocalScale, V::Float, S::Plain, Vec3(end), duration, 2);
}

// `end` is stored as plain euler angles here; the mode only records how they are to be read when
// the tween starts.
Tween* Tweens::Rotate(Transform* t, const Vec3& end, float duration, RotateMode mode) {
    Tween* tw = OnTransform(t, P::Rotation, V::Rotation, S::Plain, end, duration);
    tw->rotateMode_ = mode;
    return tw;
}
Tween* Tweens::LocalRotate(Transform* t, const Vec3& end, float duration, RotateMode mode) {
    Tween* tw = OnTransform(t, P::LocalRotation, V::Rotation, S::Plain, end, duration);
    tw->rotateMode_ = mode;
    return tw;
}
// The LookAt shape marks the stored vector as a point rather than euler angles, though the
// property is the same world rotation that Rotate uses.
Tween* Tweens::LookAt(Transform* t, const Vec3& point, float duration, const Vec3& up) {
    Tween* tw = OnTransform(t, P::Rotation, V::Rotation, S::LookAt, point, duration);
    tw->up_ = up;
    return tw;
}

Tween* Tweens::Jump(Transform* t, const Vec3& end, float height, int count, float duration) {
    Tween* tw = OnTransform(t, P::Position, V::Vec3, S::Jump, end, duration);
    tw->jumpHeight_ = height;
    // A count of 0 or less becomes one hop.
    tw->jumpCount_ = std::max(1, count);
    return tw;
}
// Only the property changes, so `end` is then taken in the parent's space instead of the world's.
Tween* Tweens::LocalJump(Transform* t, const Vec3& end, float height, int count, float duration) {
    Tween* tw = Jump(t, end, height, count, duration);
    tw->property_ = P::LocalPosition;
    return tw;
}

Tween* Tweens::PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Tween* tw = OnTransform(t, P::Position, V::Vec3, S::Punch, punch, duration);
    tw->vibrato_ = std::max(1, vibrato);
    // Out-of-range values are pulled in: 1.5 becomes 1 and -0.2 becomes 0.
    tw->elasticity_ = std::clamp(elasticity, 0.0f, 1.0f);
    // Replaces the manager's default ease that Create applied. A SetEase chained by the caller
    // runs later and wins.
    return tw->SetEase(Ease::Linear);
}
Tween* Tweens::PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Tween* tw = PunchPosition(t, punch, duration, vibrato, elasticity);
    tw->property_ = P::LocalScale;
    return tw;
}
// Both fields must change together: the property names a rotation, so the value kind inherited
// from PunchPosition, Vec3, no longer fits.
Tween* Tweens::PunchRotation(Transform* t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    Tween* tw = PunchPosition(t, punch, duration, vibrato, elasticity);
    tw->property_ = P::LocalRotation;
    tw->value_ = V::Rotation;
    return tw;
}

Tween* Tweens::ShakePosition(Transform* t, const Vec3& strength, float duration, int vibrato,
                             float randomness) {
    Tween* tw = OnTransform(t, P::Position, V::Vec3, S::Shake, strength, duration);
    tw->vibrato_ = std::max(1, vibrato);
    tw->randomness_ = std::clamp(randomness, 0.0f, 180.0f);
    // Only a pointer is kept and points are drawn while the tween plays, so the engine's generator
    // has to outlive the tween.
    tw->random_ = &Engine::Current()->presentationRandom;
    return tw->SetEase(Ease::Linear);
}
Tween* Tweens::ShakeScale(Transform* t, const Vec3& strength, float duration, int vibrato, float randomness) {
    Tween* tw = ShakePosition(t, strength, duration, vibrato, randomness);
    tw->property_ = P::LocalScale;
    return tw;
}
// As with PunchRotation, the value kind is switched along with the property; the strength is then
// in degrees.
Tween* Tweens::ShakeRotation(Transform* t, const Vec3& strength, float duration, int vibrato,
                             float randomness) {
    Tween* tw = ShakePosition(t, strength, duration, vibrato, randomness);
    tw->property_ = P::LocalRotation;
    tw->value_ = V::Rotation;
    return tw;
}
Tween* Tweens::ShakeRotation(Transform* t, float strength, float duration, int vibrato, float randomness) {
    return ShakeRotation(t, Vec3(strength), duration, vibrato, randomness);
}

// ---- any value --------------------------------------------------------------------------------

Tween* Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration) {
    // Skips Begin, so there is no target whose destruction could end the tween. Whatever the
    // callables capture must stay valid until the tween ends, unless the caller adds SetTarget.
    Tween* tw = Manager().Create();
    tw->duration_ = std::max(0.0f, duration);
    tw->value_ = V::Float;
    tw->getFloat_ = std::move(getter);
    tw->setFloat_ = std::move(setter);
    tw->endArg_ = Vec4(end, 0, 0, 0);
    return tw;
}

Tween* Tweens::To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
                  float duration) {
    Tween* tw = Manager().Create();
    tw->duration_ = std::max(0.0f, duration);
    tw->value_ = V::Vec3;
    tw->getVec3_ = std::move(getter);
    tw->setVec3_ = std::move(setter);
    // The fourth slot is unused for a Vec3 and stays 0.
    tw->endArg_ = Vec4(end, 0);
    return tw;
}

Tween* Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& end,
                  float duration) {
    Tween* tw = Manager().Create();
    tw->duration_ = std::max(0.0f, duration);
    tw->value_ = V::Color;
    tw->getColor_ = std::move(getter);
    tw->setColor_ = std::move(setter);
    // A color fills all four slots, so alpha is animated with the other channels.
    tw->endArg_ = end.vec();
    return tw;
}

// Finds only bound tweens, so one made by To without SetTarget is never matched, and a null target
// returns 0.
int Tweens::Kill(const Object* target, bool complete) {
    return Manager().Kill(target, complete);
}

// Goes through the whole running list, so it also reaches the unbound tweens that Kill cannot
// find.
void Tweens::KillAll(bool complete) {
    Manager().KillAll(complete);
}

}  // namespace engine
