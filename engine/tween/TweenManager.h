#pragma once
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

// Owns every tween of one engine and advances them once per frame, after Update and the timed
// sequences. Tweens come from a pool: once the pool and the running list have grown to the
// game's needs, creating, running and ending tweens allocates nothing (the callbacks given to
// them may, when they capture a lot).
//
// An ended tween leaves the running list at the next Update and goes back to the pool at the end
// of the Update after that, so it is never reused in the frame it ended nor in the next.
class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A blank tween that animates nothing yet; the Tweens shortcuts fill it in. It is updated
    // from the next Update on (a tween made inside an Update waits for the next frame).
    Tween* Create();

    void Update();

    // Ends the tweens bound to `target` (see Tween::SetTarget); returns how many.
    int Kill(const Object* target, bool complete = false);
    // Tweens that completion callbacks start while this runs are kept.
    void KillAll(bool complete = false);

    // Tweens not yet ended, including those waiting on their delay or paused.
    int activeCount() const;
    // Tween objects made so far; stays flat in the steady state.
    int poolSize() const { return static_cast<int>(all_.size()); }

    // The ease a new tween starts with.
    Ease defaultEase = Ease::OutQuad;
    // Tweens set for looks only leave their values alone (the engine sets it for runs nobody
    // watches, from Engine::skipUnseenWork).
    bool skipLooks = false;

private:
    struct Chain {
        Tween* head = nullptr;
        Tween* tail = nullptr;
        void Push(Tween* t);
        void Append(Chain& other);
        Tween* Pop();
    };

    const Time& time_;
    std::vector<std::unique_ptr<Tween>> all_;
    std::vector<Tween*> running_;
    // Ended tweens wait in `removed_` (this Update) and `cooling_` (the previous one) before
    // joining `free_`, which hands out the longest-free first.
    Chain removed_;
    Chain cooling_;
    Chain free_;
    bool updating_ = false;
};

}  // namespace engine
