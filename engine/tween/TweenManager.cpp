/*
 * Cycles tweens between a running list and a pool. Create takes one from `free_` or allocates it,
 * Update advances and compacts `running_`, and ended tweens pass through two waiting chains before
 * reuse. The chains link through the tween's own `nextFree_`, so a tween can be in only one at a
 * time.
 */
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::Chain::Push(Tween* t) {
    t->nextFree_ = nullptr;
    if (tail)
        tail->nextFree_ = t;
    else
        head = t;
    tail = t;
}

void TweenManager::Chain::Append(Chain& other) {
    if (!other.head) return;
    if (tail)
        tail->nextFree_ = other.head;
    else
        head = other.head;
    tail = other.tail;
    other.head = other.tail = nullptr;
}

Tween* TweenManager::Chain::Pop() {
    Tween* t = head;
    if (!t) return nullptr;
    head = t->nextFree_;
    // A stale tail would make the next Push link behind the popped tween and leave head null.
    if (!head) tail = nullptr;
    t->nextFree_ = nullptr;
    return t;
}

TweenManager::TweenManager(const Time& time) : time_(time) {}

TweenManager::~TweenManager() = default;

Tween* TweenManager::Create() {
    Tween* t = free_.Pop();
    if (!t) {
        all_.push_back(std::unique_ptr<Tween>(new Tween()));
        t = all_.back().get();
    }
    t->Reset(defaultEase);
    running_.push_back(t);
    return t;
}

void TweenManager::Update() {
    // An Update called from a callback returns here, as a nested pass would compact the list under
    // the outer loop.
    if (updating_) return;
    updating_ = true;
    const float scaled = time_.deltaTime;
    const float real = time_.unscaledDeltaTime;
    // Callbacks may create tweens (appended past `n`) or end any tween; indices stay valid.
    const size_t n = running_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Tween* t = running_[i];
        if (t->state_ == Tween::State::Active) {
            // A destroyed target is never touched again, and its callback never runs.
            if (!t->TargetAlive())
                t->EndSilently();
            else if (!t->paused_)
                t->Advance(t->independentUpdate_ ? real : scaled, skipLooks);
        }
        if (t->state_ == Tween::State::Active) {
            // Compacts in place: `kept` never passes `i`, so no unread entry is overwritten. With
            // A, B, C and B ended, C moves to slot 1.
            running_[kept++] = t;
        } else {
            t->ReleaseCallbacks();
            t->state_ = Tween::State::Free;
            removed_.Push(t);
        }
    }
    for (size_t i = n; i < running_.size(); ++i) running_[kept++] = running_[i];
    running_.resize(kept);
    // `cooling_` must empty first; in the other order a tween removed just now would reach `free_`
    // at once.
    free_.Append(cooling_);
    cooling_.Append(removed_);
    updating_ = false;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Unbound tweens have a null `target_`, so a null argument would otherwise match them.
    if (!target) return 0;
    int killed = 0;
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween* t = running_[i];
        if (t->state_ != Tween::State::Active || t->target_ != target) continue;
        // Another object may have been made at a dead target's address.
        if (!t->TargetAlive()) {
            t->EndSilently();
            continue;
        }
        t->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) running_[i]->Kill(complete);
}

int TweenManager::activeCount() const {
    int count = 0;
    for (const Tween* t : running_)
        if (t->state_ == Tween::State::Active) ++count;
    return count;
}

}  // namespace engine
