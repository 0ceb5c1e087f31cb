/*
 * Steps an engine by hand and checks when coroutines resume, through the order of strings in a
 * host's log. Each coroutine on the host logs around one kind of wait; a test starts it, steps
 * frames of 1/60 s, then compares the log, the running count or the number of destroyed locals.
 * The host lives in the fixture's engine, so nothing moves on until the test calls Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    int destroyed = 0;

    Sequence Scaled(float s) {
        log.push_back("begin");
        co_await WaitForSeconds(s);
        log.push_back("scaled");
    }
    Sequence Real(float s) {
        co_await WaitForSecondsRealtime(s);
        log.push_back("real");
    }
    Sequence Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            log.push_back("frame");
        }
    }
    Sequence Child() {
        log.push_back("child start");
        co_await WaitForSeconds(0.5f);
        log.push_back("child end");
    }
    Sequence Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent end");
    }
    // Lives as a local inside a coroutine, so its destructor runs only when that coroutine's frame
    // is freed; the count shows that stopping one releases what it held.
    struct Guard {
        Host* h;
        ~Guard() { ++h->destroyed; }
    };
    Sequence Guarded() {
        Guard g{this};
        co_await WaitForSeconds(100);
    }
    Sequence GuardedParent() {
        Guard g{this};
        co_await Guarded();
    }
    Sequence DestroysItself() {
        co_await NextFrame();
        engine().Destroy(gameObject);
        log.push_back("after destroy");
        co_await NextFrame();
        log.push_back("never");
    }
    // The test sets this from what StartCoroutine returns. That is early enough because the first
    // step halts at NextFrame, before StopsItself reads the handle.
    SequenceHandle self;
    Sequence StopsItself() {
        co_await NextFrame();
        StopCoroutine(self);
        // Stopping itself does not cut the current step short: this line still runs, and the
        // sequence ends at the next co_await.
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence Fixed() {
        co_await WaitForFixedUpdate();
        log.push_back("fixed");
    }
    bool flag = false;
    Sequence Until() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(1.0f / 60);
    }
    Engine e;
    Host* h = e.CreateGameObject("host")->AddComponent<Host>();
};

}  // namespace

TEST_F(SequenceTest, FirstStepRunsAtOnceAndScaledWaitCountsGameTime) {
    h->StartCoroutine(h->Scaled(1.0f));
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));
    // 59 frames make about 0.983 s, short of the 1 s wait; the sixtieth frame reaches it.
    Frames(59);
    EXPECT_EQ(h->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(h->log.back(), "scaled");
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotRealTimeOnes) {
    e.time.timeScale = 0;
    h->StartCoroutine(h->Scaled(0.5f));
    h->StartCoroutine(h->Real(0.5f));
    // Two seconds of real time but no game time, so only the 0.5 s real-time wait can end.
    Frames(120);
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin", "real"}));
    e.time.timeScale = 1;
    Frames(30);
    EXPECT_EQ(h->log.back(), "scaled");
}

TEST_F(SequenceTest, AwaitingAnotherSequenceWaitsForItsEnd) {
    h->StartCoroutine(h->Parent());
    EXPECT_EQ(h->log, (std::vector<std::string>{"parent start", "child start"}));
    // 30 frames cover the child's 0.5 s; the parent must go on in the same frame, not one later.
    Frames(30);
    EXPECT_EQ(h->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
    EXPECT_EQ(e.sequences.runningCount(), 0);
}

TEST_F(SequenceTest, DeactivationStopsSequencesAndFreesTheirFrames) {
    h->StartCoroutine(h->GuardedParent());
    h->StartCoroutine(h->Frames(10));
    Frames(2);
    h->gameObject->SetActive(false);
    EXPECT_EQ(h->destroyed, 2);  // both the parent's and the awaited child's locals
    EXPECT_EQ(e.sequences.runningCount(), 0);
    h->gameObject->SetActive(true);
    // Activating the object again does not revive stopped sequences, so the log keeps its two
    // entries from before.
    Frames(5);
    EXPECT_EQ(h->log, (std::vector<std::string>{"frame", "frame"}));
    // Starting on an inactive object is refused.
    h->gameObject->SetActive(false);
    EXPECT_FALSE(h->StartCoroutine(h->Frames(1)));
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopIt) {
    h->StartCoroutine(h->Frames(3));
    h->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(h->log.size(), 3u);
}

TEST_F(SequenceTest, SequenceMayDestroyItsObjectOrStopItself) {
    h->StartCoroutine(h->DestroysItself());
    Frames(3);
    // Only the engine can be asked here, since the host and its log went with the object.
    EXPECT_EQ(e.sequences.runningCount(), 0);
    // The host is gone; make another.
    Host* h2 = e.CreateGameObject("h2")->AddComponent<Host>();
    h2->self = h2->StartCoroutine(h2->StopsItself());
    Frames(3);
    EXPECT_EQ(h2->log, (std::vector<std::string>{"after stop"}));
    EXPECT_EQ(e.sequences.runningCount(), 0);
}

TEST_F(SequenceTest, StopCoroutineAndStopAll) {
    auto a = h->StartCoroutine(h->Frames(5));
    h->StartCoroutine(h->Scaled(10));
    h->StopCoroutine(a);
    EXPECT_FALSE(e.sequences.IsRunning(a));
    EXPECT_EQ(e.sequences.runningCount(), 1);
    h->StopAllCoroutines();
    EXPECT_EQ(e.sequences.runningCount(), 0);
    h->StopCoroutine(a);  // stale handle: harmless
}

// Two steps of 0.01 s add up to 0.02 s, which must bring one fixed update where the first step
// alone brings none.
TEST_F(SequenceTest, FixedAndConditionWaits) {
    h->StartCoroutine(h->Fixed());
    h->StartCoroutine(h->Until());
    e.Step(0.01f);  // no fixed step yet
    EXPECT_TRUE(h->log.empty());
    e.Step(0.01f);
    EXPECT_EQ(h->log, (std::vector<std::string>{"fixed"}));
    h->flag = true;
    e.Step(0.01f);
    EXPECT_EQ(h->log.back(), "until");
}
