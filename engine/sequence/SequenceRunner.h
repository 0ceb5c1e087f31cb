#pragma once
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class Component;

// Owns and resumes every running timed sequence. Frame waits are resumed after Update, fixed
// waits after each physics step. Scaled waits read the scaled clock, so they stand still at
// time scale 0; real-time waits read the unscaled clock.
class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {}
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAllOwnedBy(Component* owner);
    void StopAll();
    bool IsRunning(SequenceHandle handle) const;

    void ResumeFrame();
    void ResumeFixed();
    int runningCount() const;

    const Time& time() const { return time_; }

private:
    friend struct SequencePromise;
    SequenceTask* Acquire();
    void Resume(SequenceTask* t);
    void Kill(SequenceTask* t);
    void Compact();
    bool IsExecuting(const SequenceTask* t) const;

    const Time& time_;
    std::vector<SequenceTask*> running_;
    std::vector<std::unique_ptr<SequenceTask>> all_;
    std::vector<SequenceTask*> free_;
    SequenceTask* current_ = nullptr;
    std::vector<SequenceTask*> executing_;
    int passDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
