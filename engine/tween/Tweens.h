#pragma once
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class TweenManager;
class Transform;

// Shortcuts that start tweens on the running engine (Engine::Current()->tweens). Each returns
// the new tween for chaining:
//   Tweens::Move(transform, end, 1.0f)->SetEase(Ease::OutBack)->SetLoops(2, LoopType::Yoyo)
//       ->SetDelay(0.5f)->OnComplete([] { ... });
// The tween is bound to the object it animates: it ends silently when that object is destroyed
// and Kill(object) finds it. Given a null object, the tween is returned already ended, so the
// chain still works and nothing moves.
class Tweens {
public:
    Tweens() = delete;

    // Transform. Move works in world space, LocalMove relative to the parent.
    static Tween* Move(Transform* t, const Vec3& end, float duration);
    static Tween* MoveX(Transform* t, float end, float duration);
    static Tween* MoveY(Transform* t, float end, float duration);
    static Tween* MoveZ(Transform* t, float end, float duration);
    static Tween* LocalMove(Transform* t, const Vec3& end, float duration);
    static Tween* LocalMoveX(Transform* t, float end, float duration);
    static Tween* LocalMoveY(Transform* t, float end, float duration);
    static Tween* LocalMoveZ(Transform* t, float end, float duration);
    static Tween* Scale(Transform* t, const Vec3& end, float duration);
    static Tween* Scale(Transform* t, float end, float duration);
    static Tween* ScaleX(Transform* t, float end, float duration);
    static Tween* ScaleY(Transform* t, float end, float duration);
    static Tween* ScaleZ(Transform* t, float end, float duration);
    // Euler angles in degrees; see RotateMode.
    static Tween* Rotate(Transform* t, const Vec3& end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween* LocalRotate(Transform* t, const Vec3& end, float duration,
                              RotateMode mode = RotateMode::Fast);
    // Turns forward toward a world point (the direction is taken when the tween starts).
    static Tween* LookAt(Transform* t, const Vec3& point, float duration, const Vec3& up = math::kUp);
    // Travels to `end` in world space while making `count` hops of `height` in Y.
    static Tween* Jump(Transform* t, const Vec3& end, float height, int count, float duration);
    static Tween* LocalJump(Transform* t, const Vec3& end, float height, int count, float duration);

    // Punches toward `punch` (an offset; degrees for rotation) and springs back, `vibrato`
    // swings over the duration; `elasticity` 0..1 is how far each swing passes back beyond the
    // start. Ends on the start value. Linear time unless another ease is set.
    static Tween* PunchPosition(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                                float elasticity = 1);
    static Tween* PunchScale(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
    static Tween* PunchRotation(Transform* t, const Vec3& punch, float duration, int vibrato = 10,
                                float elasticity = 1);
    // Shakes with `strength` per axis (degrees for rotation), `vibrato` shakes per second, each
    // fading, each turning off the previous direction by up to `randomness` degrees (0..180).
    // Draws from the engine's presentation Random. Ends on the start value. Linear time unless another ease
    // is set.
    static Tween* ShakeRotation(Transform* t, const Vec3& strength, float duration, int vibrato = 10,
                                float randomness = 90);
    static Tween* ShakeRotation(Transform* t, float strength, float duration, int vibrato = 10,
                                float randomness = 90);
    static Tween* ShakePosition(Transform* t, const Vec3& strength, float duration, int vibrato = 10,
                                float randomness = 90);
    static Tween* ShakeScale(Transform* t, const Vec3& strength, float duration, int vibrato = 10,
                             float randomness = 90);

    // Any value, through a getter and a setter. Not bound to an object unless SetTarget is called
    // (do that when the setter writes to one).
    static Tween* To(std::function<float()> getter, std::function<void(float)> setter, float end,
                     float duration);
    static Tween* To(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, const Vec3& end,
                     float duration);
    static Tween* To(std::function<Color()> getter, std::function<void(const Color&)> setter,
                     const Color& end, float duration);

    static int Kill(const Object* target, bool complete = false);
    static void KillAll(bool complete = false);

    static TweenManager& Manager();

private:
    using P = Tween::Property;
    using V = Tween::Value;
    using S = Tween::Shape;
    static Tween* Begin(const Object* target, float duration);
    static Tween* OnTransform(Transform* t, P property, V value, S shape, const Vec3& end, float duration,
                              int axis = -1);
};

}  // namespace engine
