/*
 * Each forwarding call goes through get(), so a handle that is empty or whose tween has ended or
 * been recycled does nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/Tween.h"

namespace engine {

TweenHandle::TweenHandle(Tween* tween) : tween_(tween), generation_(tween ? tween->generation() : 0) {}

Tween* TweenHandle::get() const {
    // A recycled tween can be active again, so the state alone proves nothing; the generation must
    // match too.
    return tween_ && tween_->generation() == generation_ && tween_->IsActive() ? tween_ : nullptr;
}

bool TweenHandle::IsPlaying() const {
    Tween* t = get();
    return t && t->IsPlaying();
}

void TweenHandle::Kill(bool complete) {
    if (Tween* t = get()) t->Kill(complete);
}

void TweenHandle::Complete() {
    if (Tween* t = get()) t->Complete();
}

void TweenHandle::Pause() {
    if (Tween* t = get()) t->Pause();
}

void TweenHandle::Play() {
    if (Tween* t = get()) t->Play();
}

}  // namespace engine
