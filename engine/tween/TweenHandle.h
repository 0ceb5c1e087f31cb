#pragma once
#include <cstdint>

namespace engine {

class Tween;

// Keeps hold of a tween across frames. Once the tween has ended every call is a no-op, even
// after the pool has handed the same object to a new tween.
class TweenHandle {
public:
    TweenHandle() = default;
    // Implicit, so `TweenHandle h = Tweens::Move(...)->SetLoops(-1);` reads naturally.
    TweenHandle(Tween* tween);

    // The tween while it runs, otherwise null.
    Tween* get() const;
    bool IsActive() const { return get() != nullptr; }
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

private:
    Tween* tween_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace engine
