/*
 * The coroutine side of timed sequences: frame memory, the hand-over between nested sequences and
 * the waits. A sequence and those it awaits share one SequenceTask, whose leaf is the coroutine to
 * resume next. Each awaitable only records in that task what it waits for and suspends;
 * SequenceRunner later compares the record with its clock and resumes the leaf. The frame pool is
 * shared and has no lock, so frames must be created and destroyed on one thread.
 */
#include "engine/sequence/Sequence.h"

#include <exception>
#include <new>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sequence/SequenceRunner.h"

namespace engine {
namespace {

// Coroutine frames are recycled by size class (64-byte steps up to 4 KiB).
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 64;

struct FramePool {
    std::vector<void*> free[kClasses];
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

// Rounds the size up to a class and reuses a freed block of it: 100 bytes give class 2, a 128-byte
// block. Class 63 (4032 bytes) is the largest pooled; bigger frames use the general allocator.
void* SequencePromise::operator new(std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls >= kClasses) return ::operator new(size);
    auto& list = Pool().free[cls];
    if (!list.empty()) {
        void* p = list.back();
        list.pop_back();
        return p;
    }
    return ::operator new(cls * kClassSize);
}

// Must compute the class just as operator new does, or a block would land in a list of another
// size.
void SequencePromise::operator delete(void* p, std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    Pool().free[cls].push_back(p);
}

// Rethrows to learn the type, logs and swallows it. The coroutine then reaches its final suspend,
// so a failed sequence counts as finished and one awaiting it carries on.
void SequencePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence failed");
    }
}

std::coroutine_handle<> SequencePromise::FinalAwaiter::await_suspend(Handle h) noexcept {
    SequencePromise& p = h.promise();
    if (p.parent) {
        // Hand control back to the sequence that awaited this one; the awaiting expression's
        // Sequence temporary frees this frame when it ends.
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    // The frame is only suspended here; SequenceRunner::Resume sees done and destroys it.
    if (p.task) p.task->done = true;
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

// The child takes over its parent's task, so nesting of any depth stays one task. Returning h_
// starts the child at once without growing the stack.
std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    SequencePromise& child = h_.promise();
    child.parent = parent;
    child.task = parent.promise().task;
    if (child.task) {
        child.task->leaf = h_;
        // Neither resume pass acts on Child; the child's first wait replaces it.
        child.task->wait = WaitKind::Child;
    }
    return h_;
}

namespace {
// Unchecked: task is set by SequenceRunner::Start or copied from the awaiting sequence, so waits
// work only in sequences run that way.
SequenceTask& TaskOf(SequencePromise::Handle h) { return *h.promise().task; }
}  // namespace

void WaitForSeconds::await_suspend(SequencePromise::Handle h) const {
    SequenceTask& t = TaskOf(h);
    const Time& time = t.runner->time();
    t.wait = WaitKind::Seconds;
    t.until = time.time + seconds;
    // Even a wait of 0 seconds lasts until a later frame, since the runner also requires a newer
    // frameCount.
    t.issuedFrame = time.frameCount;
}

void WaitForSecondsRealtime::await_suspend(SequencePromise::Handle h) const {
    SequenceTask& t = TaskOf(h);
    const Time& time = t.runner->time();
    t.wait = WaitKind::SecondsRealtime;
    t.until = time.unscaledTime + seconds;
    t.issuedFrame = time.frameCount;
}

void NextFrame::await_suspend(SequencePromise::Handle h) const {
    SequenceTask& t = TaskOf(h);
    t.wait = WaitKind::NextFrame;
    t.issuedFrame = t.runner->time().frameCount;
}

void WaitForFixedUpdate::await_suspend(SequencePromise::Handle h) const {
    SequenceTask& t = TaskOf(h);
    t.wait = WaitKind::FixedUpdate;
    t.issuedFixedStep = t.runner->time().fixedStepCount;
}

void WaitUntil::await_suspend(SequencePromise::Handle h) {
    SequenceTask& t = TaskOf(h);
    t.wait = WaitKind::Until;
    // Not tested here: a condition that already holds still costs one frame.
    t.predicate = std::move(predicate);
    t.issuedFrame = t.runner->time().frameCount;
}

void WaitWhile::await_suspend(SequencePromise::Handle h) {
    SequenceTask& t = TaskOf(h);
    t.wait = WaitKind::Until;
    // Stored negated, so the runner needs only the Until case.
    t.predicate = [p = std::move(predicate)] { return !p(); };
    t.issuedFrame = t.runner->time().frameCount;
}

}  // namespace engine
