#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class SequenceRunner;
struct SequenceTask;
struct SequencePromise;

// A timed sequence: a coroutine that returns Sequence and waits with co_await on the
// awaitables below. Start it on a component with StartCoroutine; it may also be awaited from
// another sequence, which then waits until it has finished.
class [[nodiscard]] Sequence {
public:
    using promise_type = SequencePromise;
    using Handle = std::coroutine_handle<SequencePromise>;

    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a sequence runs its first step at once; the awaiting one goes on when it is done.
    bool await_ready() const noexcept { return !h_; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle h_;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsRealtime, FixedUpdate, Until, Child };

struct SequencePromise {
    using Handle = std::coroutine_handle<SequencePromise>;
    SequenceTask* task = nullptr;
    Handle parent;  // the sequence awaiting this one

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from a free list per size class, so starting sequences in the steady state
    // does not hit the general allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
};

// One running sequence, from its StartCoroutine until it ends or is stopped.
struct SequenceTask {
    // What each frame's pass reads of every task comes first: most tasks are waiting, and a look
    // at one should touch one cache line.
    bool dead = true;
    bool done = false;
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    uint32_t generation = 0;
    const void* owner = nullptr;  // the component it runs on
    LifeHandle ownerLife;
    double until = 0;
    int64_t issuedFrame = 0;
    int64_t issuedFixedStep = 0;
    SequenceRunner* runner = nullptr;
    SequencePromise::Handle root;
    SequencePromise::Handle leaf;  // the innermost running sequence
    std::function<bool()> predicate;
};

struct SequenceHandle {
    SequenceTask* task = nullptr;
    uint32_t generation = 0;
    explicit operator bool() const { return task != nullptr; }
};

// Awaitables.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequencePromise::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequencePromise::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequencePromise::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequencePromise::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequencePromise::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(SequencePromise::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
