/*
 * Runs timed sequences from start to end. Start takes a pooled task and runs the sequence to its
 * first wait; ResumeFrame and ResumeFixed then resume the tasks whose wait is over, and Kill
 * destroys a finished or stopped one. Tasks in running_ are only marked dead while a pass walks
 * the list; Compact moves them to free_ when no pass is active. all_ keeps every task allocated,
 * so old handles can still be checked.
 */
#include "engine/sequence/SequenceRunner.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
// Accumulated float steps land a hair short of round targets; this keeps a 4 s wait at 60 frames
// per second from costing an extra frame.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

SequenceRunner::~SequenceRunner() { StopAll(); }

// The generation is not reset here, since it is what tells a reused task from its earlier use.
SequenceTask* SequenceRunner::Acquire() {
    if (free_.empty()) {
        all_.push_back(std::make_unique<SequenceTask>());
        free_.push_back(all_.back().get());
    }
    SequenceTask* t = free_.back();
    free_.pop_back();
    t->runner = this;
    t->dead = false;
    t->done = false;
    t->wait = WaitKind::None;
    return t;
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    auto h = sequence.Release();
    if (!h) return {};
    SequenceTask* t = Acquire();
    t->owner = owner;
    t->ownerLife = owner ? owner->LifeToken() : LifeHandle();
    t->root = h;
    t->leaf = h;
    // Needed before the first resume, because the awaitables reach the task through the promise.
    h.promise().task = t;
    if (owner) ++owner->sequenceCount_;
    running_.push_back(t);
    // Taken before Resume: a sequence that ends without waiting is killed in there, which raises
    // the generation, and the caller's handle then correctly reads as not running.
    SequenceHandle handle{t, t->generation};
    Resume(t);
    return handle;
}

// Can nest, as a running sequence may start another; executing_ is the stack of those now running.
// The old wait and predicate are cleared before resuming, so that whatever the sequence awaits
// next is kept.
void SequenceRunner::Resume(SequenceTask* t) {
    SequenceTask* previous = current_;
    current_ = t;
    t->wait = WaitKind::None;
    t->predicate = nullptr;
    executing_.push_back(t);
    t->leaf.resume();
    executing_.pop_back();
    current_ = previous;
    // Only now, off the executing_ stack, can the frame be destroyed, for a normal end as for a
    // stop asked for while it ran.
    if (t->done || t->stopRequested) {
        t->stopRequested = false;
        Kill(t);
    }
}

bool SequenceRunner::IsExecuting(const SequenceTask* t) const {
    return std::find(executing_.begin(), executing_.end(), t) != executing_.end();
}

void SequenceRunner::Kill(SequenceTask* t) {
    if (t->dead) return;
    if (IsExecuting(t)) {
        // Its frame is on the stack right now; it is destroyed as soon as it yields.
        t->stopRequested = true;
        return;
    }
    // The task is marked dead and emptied before its frame is destroyed, so destructors in the
    // frame that call back into the runner find it already stopped.
    t->dead = true;
    ++t->generation;
    auto root = t->root;
    t->root = {};
    t->leaf = {};
    t->predicate = nullptr;
    // The owner pointer is followed only while its life token holds; a destroyed component has no
    // count left to lower.
    if (t->owner && !t->ownerLife.expired()) {
        auto* owner = const_cast<Component*>(static_cast<const Component*>(t->owner));
        --owner->sequenceCount_;
    }
    t->owner = nullptr;
    t->ownerLife.reset();
    needsCompact_ = true;
    // Destroying the root frame also destroys any sequence it was awaiting.
    if (root) root.destroy();
    // Inside a pass, removal would shift the entries the loop is indexing, so it waits for the
    // outermost pass to end.
    if (passDepth_ == 0) Compact();
}

// Keeps the order of the live tasks, so they go on being resumed in the order they were started.
void SequenceRunner::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto it = std::remove_if(running_.begin(), running_.end(), [this](SequenceTask* t) {
        if (!t->dead) return false;
        free_.push_back(t);
        return true;
    });
    running_.erase(it, running_.end());
}

void SequenceRunner::Stop(SequenceHandle handle) {
    if (!IsRunning(handle)) return;
    Kill(handle.task);
}

// A handle with generation 3 fails once its task is at 4, even if another sequence now uses that
// task. A requested stop already counts as not running.
bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    return handle.task && handle.task->generation == handle.generation && !handle.task->dead &&
           !handle.task->stopRequested;
}

void SequenceRunner::StopAllOwnedBy(Component* owner) {
    // The count spares components without sequences a walk through the whole list.
    if (!owner || owner->sequenceCount_ == 0) return;
    ++passDepth_;
    for (size_t i = 0; i < running_.size(); ++i) {
        SequenceTask* t = running_[i];
        if (!t->dead && t->owner == owner) Kill(t);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::StopAll() {
    ++passDepth_;
    // The size is read afresh each round, so sequences started by destructors during the loop are
    // stopped too.
    for (size_t i = 0; i < running_.size(); ++i)
        if (!running_[i]->dead) Kill(running_[i]);
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::ResumeFrame() {
    ++passDepth_;
    // Sequences started during the pass lie beyond n; Start has already run them to their first
    // wait. Indexing is needed because running_ may reallocate.
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceTask* t = running_[i];
        if (t->dead) continue;
        // A sequence whose component was destroyed ends here without running again.
        if (t->owner && t->ownerLife.expired()) {
            Kill(t);
            continue;
        }
        bool ready = false;
        switch (t->wait) {
            case WaitKind::NextFrame: ready = time_.frameCount > t->issuedFrame; break;
            case WaitKind::Seconds:
                // With until at 4.0, a clock of 3.999995 passes thanks to the epsilon.
                ready = time_.frameCount > t->issuedFrame && time_.time + kTimeEpsilon >= t->until;
                break;
            case WaitKind::SecondsRealtime:
                ready = time_.frameCount > t->issuedFrame && time_.unscaledTime + kTimeEpsilon >= t->until;
                break;
            case WaitKind::Until: ready = time_.frameCount > t->issuedFrame && t->predicate && t->predicate(); break;
            // FixedUpdate is left to ResumeFixed; a task marked None or Child has no wait to test.
            default: break;
        }
        if (ready) Resume(t);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

void SequenceRunner::ResumeFixed() {
    ++passDepth_;
    const size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceTask* t = running_[i];
        if (t->dead || t->wait != WaitKind::FixedUpdate) continue;
        if (t->owner && t->ownerLife.expired()) {
            Kill(t);
            continue;
        }
        // A wait issued at step count 7 ends when the count reaches 8, so one issued during this
        // pass is not resumed by it.
        if (time_.fixedStepCount > t->issuedFixedStep) Resume(t);
    }
    --passDepth_;
    if (passDepth_ == 0) Compact();
}

// Dead tasks may still be listed until the next Compact, so the list's size would be too high.
int SequenceRunner::runningCount() const {
    int n = 0;
    for (auto* t : running_)
        if (!t->dead) ++n;
    return n;
}

}  // namespace engine
