/*
 * Checks tweens by stepping an engine at 1/60 s and comparing transforms, images, texts or
 * captured variables with values worked out by hand. The ease tests call Evaluate directly; the
 * others share a fixture with one engine, one object and a counter that completion callbacks
 * raise. A tween is created by a static call, set up through chained setters before the first
 * step, and then moved on by Step, which also runs its callback. Ended tweens go back to a pool,
 * so a raw pointer may later stand for another tween while a handle notices the change. The last
 * test reads a global allocation counter around a long run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/ui/ImageTweens.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Counts every allocation in this test program, so the steady-state test can show that running
// tweens allocate nothing.
#include "support/CountedAllocations.h"
namespace {
std::atomic<long>& g_allocations = countedalloc::allocations;
}

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

int Frames(float seconds) {
    // Rounds instead of truncating, because sums such as 0.5f - kDt are not exact in floats; a
    // result just below 29 would otherwise lose a frame and shift each check made on the last
    // frame.
    return static_cast<int>(std::lround(seconds * 60));
}

class TweenTest : public ::testing::Test {
protected:
    Engine e;
    GameObject* go = e.CreateGameObject("x");
    // Points into go, so it is good only while that object lives. The test that destroys go does
    // not use t afterwards.
    Transform* t = &go->transform;
    int completions = 0;

    void Run(float seconds) {
        for (int i = Frames(seconds); i > 0; --i) e.Step(kDt);
    }
    // The callback captures the fixture, so several tweens can share one counter; tests that loop
    // over cases set it back to 0 for each case.
    std::function<void()> Count() {
        return [this] { ++completions; };
    }
};

void ExpectVec(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Angle between two rotations, accurate for the tiny per-frame turns summed below (the acos of
// a dot product near 1 is not).
float Degrees(const Quat& a, const Quat& b) {
    // The turn that leads from a to b. A quaternion and its negative are the same rotation, so the
    // absolute w picks the shorter way and the result lies between 0 and 180. For a 90 degree turn
    // the vector length and w are both about 0.7071, atan2 gives 45 degrees, and doubling gives
    // 90.
    Quat d = glm::inverse(a) * b;
    return 2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::fabs(d.w)) * math::kRad2Deg;
}

}  // namespace

// ---- eases ------------------------------------------------------------------------------------

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousThere) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE("ease " + std::to_string(i));
        // The ends must be exact, since a tween's last value comes from them. The two near checks
        // catch an ease that gets its ends only from a special case and jumps just inside them.
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        EXPECT_NEAR(Evaluate(ease, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-5f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, PennerFamiliesMirrorAndSplitConsistently) {
    struct Family {
        Ease in, out, inOut;
        bool halvesAreIn;  // Back and Elastic widen their InOut on purpose
    };
    // In is Out turned about the centre: InQuad(0.2) is 0.04 and 1 - OutQuad(0.8) is 1 - 0.96. The
    // first half of InOut is In at double speed and half height: InOutQuad(0.3) is InQuad(0.6) / 2
    // = 0.18.
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE("family of ease " + std::to_string(static_cast<int>(f.in)));
        // The limit sits between 0.9 and 1 so that rounding in the repeated 0.1f steps cannot add
        // or drop a sample; there are nine.
        for (float x = 0.1f; x < 0.95f; x += 0.1f) {
            EXPECT_NEAR(Evaluate(f.in, x), 1 - Evaluate(f.out, 1 - x), 1e-5f) << x;
            if (f.halvesAreIn && x < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, x), Evaluate(f.in, 2 * x) / 2, 1e-5f) << x;
            }
        }
    }
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::InCubic, 0.5f), 0.125f, 1e-6f);
    // Back and Elastic leave the 0..1 range on the way, so code that takes an eased value must
    // cope with results above 1 and below 0.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Evaluate(Ease::InElastic, 0.8f), 0.0f);
}

TEST(EaseTest, FlashBlinksTheGivenNumberOfTimesWithBias) {
    // Three blinks cut the time into five legs: up, down, up, down, up.
    struct Case {
        Ease ease;
        float bias;
        float t;
        float expected;
    };
    // Each leg lasts 0.2, so without bias the peaks are at 0.2 and 0.6 and the low points at 0.4
    // and 0.8. Bias 1 lifts a low point to t itself, 0.4 at 0.4; bias -1 sets it to 1 - t, 0.6 at
    // 0.4. The In, Out and InOut forms bend the time first: InFlash squares it, so sqrt(0.2) lands
    // on the first peak, and InOutFlash maps 1 - sqrt(0.2) to 0.6, the second.
    const Case cases[] = {
        {Ease::Flash, 0, 0.2f, 1},
        {Ease::Flash, 0, 0.4f, 0},
        {Ease::Flash, 0, 0.6f, 1},
        {Ease::Flash, 0, 0.8f, 0},
        {Ease::Flash, 0, 0.1f, 0.5f},
        {Ease::Flash, 1, 0.4f, 0.4f},
        {Ease::Flash, 1, 0.8f, 0.8f},
        {Ease::Flash, -1, 0.4f, 0.6f},
        {Ease::Flash, -1, 0.8f, 0.2f},
        {Ease::InFlash, 0, std::sqrt(0.2f), 1},
        {Ease::InFlash, 0, std::sqrt(0.4f), 0},
        {Ease::OutFlash, 0, 1 - std::sqrt(0.8f), 1},
        {Ease::InOutFlash, 0, 1 - std::sqrt(0.2f), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " bias " + std::to_string(c.bias) +
                     " t " + std::to_string(c.t));
        EXPECT_NEAR(Evaluate(c.ease, c.t, 3, c.bias), c.expected, 1e-4f);
    }
    // One blink is a plain ramp.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.3f, 1, 0), 0.3f, 1e-6f);
}

// ---- timing -----------------------------------------------------------------------------------

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyAtItsDuration) {
    struct Case {
        const char* name;
        bool setEase;
        Ease ease;
        float halfway;  // x at 0.5 s of a 0 -> 10 move over 1 s
    };
    // The ease at 0.5 times the distance of 10: OutQuad gives 0.75, InCubic 0.125. OutBack gives 1
    // - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975, already past the end.
    const Case cases[] = {
        {"default is OutQuad", false, Ease::Linear, 7.5f},
        {"Linear", true, Ease::Linear, 5.0f},
        {"InCubic", true, Ease::InCubic, 1.25f},
        {"OutBack", true, Ease::OutBack, 10.876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition(Vec3(0, 1, 0));
        completions = 0;
        Tween* tw = Tweens::Move(t, Vec3(10, 1, 0), 1.0f)->OnComplete(Count());
        // The ease can still be changed here because the tween has not had its first update.
        if (c.setEase) tw->SetEase(c.ease);
        Run(0.5f);
        EXPECT_NEAR(t->position().x, c.halfway, 1e-3f);
        // 29 frames, which makes 59 in all, so the tween must still be running; the single step
        // below is the sixtieth and must end it.
        Run(0.5f - kDt);
        EXPECT_TRUE(tw->IsActive());
        EXPECT_EQ(completions, 0);
        e.Step(kDt);
        EXPECT_FALSE(tw->IsActive());
        EXPECT_EQ(completions, 1);
        ExpectVec(t->position(), Vec3(10, 1, 0), 1e-6f);
    }
    // Fifty 1/50 s frames add up to a little less than 1 s in floats; the tween still ends.
    Tween* at50 = Tweens::MoveX(t, 0, 1.0f);
    for (int i = 0; i < 50; ++i) e.Step(1.0f / 50);
    EXPECT_FALSE(at50->IsActive());
}

TEST_F(TweenTest, StartIsReadAfterTheDelayAndRelativeAddsToIt) {
    Tween* tw = Tweens::MoveX(t, 10, 1.0f)->SetEase(Ease::Linear)->SetDelay(0.5f);
    Run(0.25f);
    EXPECT_FALSE(tw->IsStarted());
    // The start is read when the delay is over, so the move runs from 4 to 10 and is at 7 after
    // half its second.
    t->SetPosition(Vec3(4, 0, 0));  // moved while the tween waits
    Run(0.25f);
    EXPECT_NEAR(t->position().x, 4, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(t->position().x, 7, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(t->position().x, 10, 1e-6f);
    EXPECT_FALSE(tw->IsActive());

    GameObject* other = e.CreateGameObject("relative");
    Tweens::Move(&other->transform, Vec3(3, 0, -1), 1.0f)->SetRelative()->SetEase(Ease::Linear);
    // The end is worked out from this position too: (2, 5, 0) + (3, 0, -1) = (5, 5, -1), with
    // (3.5, 5, -0.5) halfway.
    other->transform.SetPosition(Vec3(2, 5, 0));  // before the first update: this is the start
    Run(0.5f);
    ExpectVec(other->transform.position(), Vec3(3.5f, 5, -0.5f), 1e-3f);
    Run(0.5f);
    ExpectVec(other->transform.position(), Vec3(5, 5, -1));
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    Tween* plain = Tweens::MoveX(t, 3, 0)->OnComplete(Count());
    Tween* looped = Tweens::ScaleX(t, 2, 0)->SetLoops(3, LoopType::Incremental)->OnComplete(Count());
    Tween* delayed = Tweens::MoveY(t, 5, 0)->SetDelay(0.1f)->OnComplete(Count());
    e.Step(kDt);
    EXPECT_FALSE(plain->IsActive());
    EXPECT_FALSE(looped->IsActive());
    EXPECT_TRUE(delayed->IsActive());
    EXPECT_EQ(completions, 2);
    EXPECT_FLOAT_EQ(t->position().x, 3);
    EXPECT_FLOAT_EQ(t->localScale().x, 4);  // 1 + 3 loops of +1
    // Six more frames after the first step take the clock past the 0.1 s delay. A zero duration
    // does not skip the delay.
    Run(0.1f);
    EXPECT_EQ(completions, 3);
    EXPECT_FLOAT_EQ(t->position().y, 5);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float at0_5, at1_25, at2;  // x of a 0 -> 10 linear move of 1 s
        bool activeAfter2;
    };
    // At 1.25 s the second loop is a quarter done: restart is at 2.5, yoyo is on its way back at
    // 7.5, and incremental has added a whole loop for 12.5. At 2 s a finite restart rests on its
    // end, 10, while an endless one has already begun again at 0.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, 5, 2.5f, 10, false},
        {"yoyo", 2, LoopType::Yoyo, 5, 7.5f, 0, false},
        {"incremental", 2, LoopType::Incremental, 5, 12.5f, 20, false},
        {"yoyo three times ends on the end", 3, LoopType::Yoyo, 5, 7.5f, 0, true},
        {"endless restart", -1, LoopType::Restart, 5, 2.5f, 0, true},
        {"endless incremental", -1, LoopType::Incremental, 5, 12.5f, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition(Vec3(0));
        completions = 0;
        Tween* tw =
            Tweens::MoveX(t, 10, 1)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type)->OnComplete(Count());
        Run(0.5f);
        EXPECT_NEAR(t->position().x, c.at0_5, 1e-3f);
        Run(0.75f);
        EXPECT_NEAR(t->position().x, c.at1_25, 1e-3f);
        Run(0.75f);
        EXPECT_NEAR(t->position().x, c.at2, 1e-3f);
        EXPECT_EQ(tw->IsActive(), c.activeAfter2);
        EXPECT_EQ(completions, c.activeAfter2 ? 0 : 1);
        Run(1);
        EXPECT_EQ(tw->IsActive(), c.loops < 0);
        // The third yoyo leg goes forward again, so an odd number of loops ends on the end value
        // and an even number on the start.
        if (c.loops == 3) {
            EXPECT_NEAR(t->position().x, 10, 1e-6f);
        }
        // An endless tween would go on writing x into the next case, so it is ended here; for the
        // finite ones, which are already over, this does nothing.
        tw->Kill();
        e.Step(kDt);
    }
    // Endless keeps going long after any finite count would have ended.
    Tween* endless = Tweens::MoveX(t, 1, 0.1f)->SetLoops(-1, LoopType::Yoyo);
    Run(10);
    EXPECT_TRUE(endless->IsActive());
    // Each loop of 0.1 s is six frames, so 600 frames make exactly 100 loops; rounding must not
    // build up from loop to loop.
    EXPECT_EQ(endless->completedLoops(), 100);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPausedAndNormalOnesWait) {
    GameObject* other = e.CreateGameObject("real");
    Tween* scaled = Tweens::MoveX(t, 10, 1);
    Tween* real = Tweens::MoveX(&other->transform, 10, 1)->SetUpdate(true);
    e.time.timeScale = 0;
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->position().x, 0);
    EXPECT_NEAR(other->transform.position().x, 7.5f, 1e-3f);
    Run(0.5f);
    EXPECT_FALSE(real->IsActive());
    EXPECT_TRUE(scaled->IsActive());
    // At double speed 0.25 s of stepping is 0.5 s of game time, which puts the OutQuad move at
    // 7.5. After the pause another 0.25 s covers the other half.
    e.time.timeScale = 2;
    Run(0.25f);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-3f);

    scaled->Pause();
    Run(0.5f);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-3f);
    EXPECT_FALSE(scaled->IsPlaying());
    scaled->Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(t->position().x, 10);
}

// A tween for looks, in a run nobody watches, leaves its value alone while it runs and still ends
// on time with its end value and callback; watched, it runs as any tween. A shake always writes.
TEST_F(TweenTest, ForLooksTweensWriteOnlyTheirEndWhenNobodyWatches) {
    GameObject* spun = e.CreateGameObject("spun");
    GameObject* shaken = e.CreateGameObject("shaken");
    // The same run twice, so that the flag is the only difference. Positions, rotation and counter
    // are put back first because the objects are shared.
    for (bool unseen : {false, true}) {
        SCOPED_TRACE(unseen ? "unseen" : "watched");
        e.skipUnseenWork = unseen;
        t->SetPosition(Vec3(0));
        spun->transform.SetLocalRotation(Quat(1, 0, 0, 0));
        shaken->transform.SetPosition(Vec3(0));
        completions = 0;
        Tween* move = Tweens::MoveX(t, 10, 1)->SetEase(Ease::Linear)->SetForLooks()->OnComplete(Count());
        Tweens::LocalRotate(&spun->transform, {0, 360, 0}, 0.5f, RotateMode::FastBeyond360)
            ->SetEase(Ease::Linear)
            ->SetLoops(-1)
            ->SetForLooks();
        Tweens::ShakePosition(&shaken->transform, Vec3(1), 1)->SetForLooks();
        Run(0.5f);
        EXPECT_NEAR(t->position().x, unseen ? 0 : 5, 1e-3f);
        EXPECT_GT(glm::length(shaken->transform.position()), 0.0f);
        Run(0.25f);
        // After 0.75 s the spin has done one and a half turns and stands at 180 degrees when
        // watched. Unseen it stays at its start, 180 degrees away, since an endless tween has no
        // end to write.
        EXPECT_NEAR(math::Angle(spun->transform.localRotation(), math::Euler(0, 180, 0)), unseen ? 180 : 0, 1e-2f);
        EXPECT_TRUE(move->IsActive());
        Run(0.3f);
        EXPECT_FALSE(move->IsActive());
        EXPECT_FLOAT_EQ(t->position().x, 10);
        EXPECT_EQ(completions, 1);
        // The spin is endless and would run on into the second round, so it is killed by its
        // target.
        Tweens::Kill(&spun->transform);
        Tweens::Kill(&shaken->transform);
    }
}

// ---- ending -----------------------------------------------------------------------------------

TEST_F(TweenTest, CompleteAndKillEndWithOrWithoutTheEndValueAndCallback) {
    enum class Action { Complete, KillComplete, Kill, CompleteTwice };
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float delay;
        float runFor;
        Action action;
        float expectedX;
        int expectedCallbacks;
    };
    // The x values come from a linear 0 to 10 move in 1 s. After 2.5 s the endless incremental one
    // is halfway through its third loop, from 20 to 30: Complete finishes that loop at 30, while
    // Kill leaves 25. Two yoyo loops end back at 0, and Complete during the delay still jumps to
    // 10.
    const Case cases[] = {
        {"complete jumps to the end", 1, LoopType::Restart, 0, 0.5f, Action::Complete, 10, 1},
        {"kill(true) completes", 1, LoopType::Restart, 0, 0.5f, Action::KillComplete, 10, 1},
        {"kill leaves the value", 1, LoopType::Restart, 0, 0.5f, Action::Kill, 5, 0},
        {"complete twice calls back once", 1, LoopType::Restart, 0, 0.5f, Action::CompleteTwice, 10, 1},
        {"complete during the delay", 1, LoopType::Restart, 1, 0.5f, Action::Complete, 10, 1},
        {"complete finite yoyo goes to its end", 2, LoopType::Yoyo, 0, 0.5f, Action::Complete, 0, 1},
        {"complete endless ends the current loop", -1, LoopType::Incremental, 0, 2.5f, Action::Complete, 30,
         1},
        {"kill endless mid-loop", -1, LoopType::Incremental, 0, 2.5f, Action::Kill, 25, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetPosition(Vec3(0));
        completions = 0;
        Tween* tw = Tweens::MoveX(t, 10, 1)
                        ->SetEase(Ease::Linear)
                        ->SetLoops(c.loops, c.type)
                        ->SetDelay(c.delay)
                        ->OnComplete(Count());
        Run(c.runFor);
        switch (c.action) {
            case Action::Complete:
                tw->Complete();
                break;
            case Action::KillComplete:
                tw->Kill(true);
                break;
            case Action::Kill:
                tw->Kill();
                break;
            case Action::CompleteTwice:
                tw->Complete();
                tw->Complete();
                break;
        }
        EXPECT_FALSE(tw->IsActive());
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-3f);
        // Runs on past the natural end to show that an ended tween neither writes again nor calls
        // back late.
        Run(1);
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-3f);
        EXPECT_EQ(completions, c.expectedCallbacks);
    }
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatObjectsTweens) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "leave");
        GameObject* a = e.CreateGameObject("a");
        GameObject* b = e.CreateGameObject("b");
        completions = 0;
        Tweens::MoveX(&a->transform, 10, 1)->OnComplete(Count());
        Tweens::Scale(&a->transform, 3, 1)->OnComplete(Count());
        Tween* onB = Tweens::MoveX(&b->transform, 10, 1);
        Run(0.5f);
        // Returns how many tweens it ended. The second call finds none, so tweens that have ended
        // are not counted again even before the next step.
        EXPECT_EQ(Tweens::Kill(&a->transform, complete), 2);
        EXPECT_EQ(Tweens::Kill(&a->transform, complete), 0);
        EXPECT_EQ(completions, complete ? 2 : 0);
        EXPECT_NEAR(a->transform.position().x, complete ? 10 : 7.5f, 1e-3f);
        // Default OutQuad at half time: 1 + 0.75 * (3 - 1) = 2.5 when the value is left alone.
        EXPECT_NEAR(a->transform.localScale().x, complete ? 3 : 2.5f, 1e-3f);
        EXPECT_TRUE(onB->IsActive());
        Run(0.5f);
        EXPECT_FLOAT_EQ(b->transform.position().x, 10);
        EXPECT_NEAR(a->transform.position().x, complete ? 10 : 7.5f, 1e-3f);
    }
}

TEST_F(TweenTest, DestroyedTargetEndsSilentlyWithoutTouchingIt) {
    int writes = 0;
    Tween* move = Tweens::MoveX(t, 10, 1)->OnComplete(Count());
    Image* image = e.CreateGameObject("ui")->AddComponent<Image>();
    ImageTweens::Fade(image, 0, 1)->OnComplete(Count());
    // A tween built from a getter and a setter knows no object by itself; SetTarget ties it to
    // one, so it ends when that object is destroyed.
    Tween* custom =
        Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1, 1)->SetTarget(t)->OnComplete(Count());
    TweenHandle handle = custom;
    Run(0.25f);
    int writesBefore = writes;
    EXPECT_GT(writesBefore, 0);
    e.Destroy(go);
    e.Destroy(image->gameObject);
    e.Step(kDt);  // destroyed at the end of this frame
    e.Step(kDt);
    // Destruction takes effect at the end of the step, so the tween still writes once in that
    // frame and not at all in the next.
    EXPECT_EQ(writes, writesBefore + 1);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(e.tweens.activeCount(), 0);
    // Would complete any tween that had survived, so a completion count of 0 afterwards shows that
    // none was left to call back.
    Tweens::KillAll(true);
    Run(1);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    GameObject* b = e.CreateGameObject("b");
    GameObject* c = e.CreateGameObject("c");
    int cDone = 0;
    int slowDone = 0;
    Tween* onB = Tweens::MoveX(&b->transform, 10, 1)->SetEase(Ease::Linear);
    // Ten seconds long, so within this test only the KillAll(true) in the nested callback can
    // finish it.
    Tweens::ScaleX(&b->transform, 3, 10)->OnComplete([&] { ++slowDone; });
    Tween* first = Tweens::MoveX(t, 1, 0.5f);
    first->OnComplete([&, first] {
        ++completions;
        first->Kill(true);  // already ending: no second callback
        first->Complete();
        onB->Kill();
        Tweens::MoveX(&c->transform, 5, 0.5f)->OnComplete([&] {
            ++cDone;
            // Completes the slow scale at 3 but not the tween whose callback is running, so cDone
            // stays at 1. The MoveY on the next line is started after this call, so it lives on
            // and sets y to 2.
            Tweens::KillAll(true);
            Tweens::MoveY(&c->transform, 2, 0);
        });
    });
    Run(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(onB->IsActive());
    // Killed without completing, so the linear move stays at its halfway value. It had already had
    // its thirtieth update; one frame fewer would give about 4.83.
    EXPECT_NEAR(b->transform.position().x, 5, 1e-3f);
    Run(1);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(slowDone, 1);
    EXPECT_FLOAT_EQ(b->transform.localScale().x, 3);
    ExpectVec(c->transform.position(), Vec3(5, 2, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(e.tweens.activeCount(), 0);
}

TEST_F(TweenTest, StaleHandlesAndPointersCannotTouchARecycledTween) {
    Tween* old = Tweens::MoveX(t, 1, 0.1f)->OnComplete(Count());
    TweenHandle oldHandle = old;
    Run(0.1f);
    // The frame it ended: still the same object, every call a no-op.
    EXPECT_FALSE(old->IsActive());
    old->Complete();
    old->Kill(true);
    EXPECT_EQ(completions, 1);
    // Steps further frames so that the ended tween can go back to the pool.
    Run(0.1f);

    Tween* fresh = nullptr;
    // The pool need not hand out the old tween first, so this tries up to four times. The new
    // tweens all move y to 4 in the same time, so the extra ones do not disturb the result.
    for (int i = 0; i < 4 && fresh != old; ++i) fresh = Tweens::MoveY(t, 4, 1)->SetEase(Ease::Linear);
    ASSERT_EQ(fresh, old) << "the pool hands out the ended tween again";
    TweenHandle freshHandle = fresh;
    // The old handle still refers to the same memory but to an earlier use of it, so these calls
    // must not reach the fresh tween.
    oldHandle.Kill(true);
    oldHandle.Pause();
    EXPECT_FALSE(oldHandle.IsActive());
    EXPECT_EQ(oldHandle.get(), nullptr);
    EXPECT_TRUE(freshHandle.IsPlaying());
    Run(1);
    EXPECT_FLOAT_EQ(t->position().y, 4);
    // Still 1 after the recycled tween has ended, so it did not keep the callback from its earlier
    // use.
    EXPECT_EQ(completions, 1);
}

// ---- what tweens animate ----------------------------------------------------------------------

TEST_F(TweenTest, ShortcutsReachTheirEndValues) {
    GameObject* parent = e.CreateGameObject("parent");
    parent->transform.SetPosition(Vec3(10, 0, 0));
    GameObject* child = e.CreateGameObject("child", &parent->transform);
    Image* image = e.CreateGameObject("image")->AddComponent<Image>();
    Text* text = e.CreateGameObject("text")->AddComponent<Text>();
    float f = 1;
    Vec3 v(0);
    Color col = Color::White();

    Tweens::Move(t, Vec3(1, 2, 3), 1);
    Tweens::LocalMove(&child->transform, Vec3(1, 0, 0), 1);
    Tweens::LocalMoveZ(&parent->transform, -2, 1);  // per-axis moves leave the other axes alone
    Tweens::Scale(t, 2, 1);
    // Waits until the uniform scale is over, so the two do not both write y; the result is (2, 5,
    // 2).
    Tweens::ScaleY(t, 5, 1)->SetDelay(1);
    ImageTweens::Fade(image, 0.25f, 1);
    ImageTweens::Fade(text, 0, 1);
    ImageTweens::ColorTo(text, Color(1, 0, 0, 1), 0.5f)->SetDelay(1);  // the fade has ended by then
    ImageTweens::FillAmount(image, 0.5f, 1);
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 3, 1);
    Tweens::To([&] { return v; }, [&](const Vec3& x) { v = x; }, Vec3(1, 2, 3), 1);
    Tweens::To([&] { return col; }, [&](const Color& x) { col = x; }, Color(0, 0, 1, 0), 1);
    Run(2);
    ExpectVec(t->position(), Vec3(1, 2, 3));
    // World position is the parent's (10, 0, -2) plus the child's local (1, 0, 0).
    ExpectVec(child->transform.position(), Vec3(11, 0, -2));
    ExpectVec(t->localScale(), Vec3(2, 5, 2));
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_TRUE(text->color == Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(f, 3);
    ExpectVec(v, Vec3(1, 2, 3));
    EXPECT_TRUE(col == Color(0, 0, 1, 0));

    // A fill that overshoots stays within the image's 0..1.
    image->fillAmount = 0;
    // OutBack rises above 1 before it settles, so without a clamp the highest fill seen below
    // would be over 1.
    ImageTweens::FillAmount(image, 1, 1)->SetEase(Ease::OutBack);
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        e.Step(kDt);
        most = std::max(most, image->fillAmount);
    }
    EXPECT_FLOAT_EQ(most, 1);
}

TEST_F(TweenTest, JumpHopsAlongTheWayAndLandsOnTheEnd) {
    // Two hops of height 2 share the second: y peaks at 0.25 s and 0.75 s and touches the ground
    // at 0.5 s, while x moves evenly.
    Tweens::Jump(t, Vec3(10, 0, 0), 2, 2, 1)->SetEase(Ease::Linear);
    const struct {
        float at;
        Vec3 expected;
    } samples[] = {
        {0.25f, {2.5f, 2, 0}},
        {0.5f, {5, 0, 0}},
        {0.75f, {7.5f, 2, 0}},
        {1, {10, 0, 0}},
    };
    float clock = 0;
    for (const auto& s : samples) {
        // Steps only the time since the last sample, 15 frames each, so that one tween passes
        // through all the samples.
        Run(s.at - clock);
        clock = s.at;
        SCOPED_TRACE(s.at);
        ExpectVec(t->position(), s.expected, 2e-3f);
    }
    EXPECT_EQ(e.tweens.activeCount(), 0);
}

TEST_F(TweenTest, PunchSpringsBackToItsStart) {
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        t->SetPosition(Vec3(1, 2, 3));
        Tween* tw = Tweens::PunchPosition(t, Vec3(0, 1, 0), 0.5f, 10, elasticity);
        e.Step(kDt);
        EXPECT_GT(t->position().y, 2.5f);  // the first swing goes the punch's way
        // Both extremes start at the resting y of 2, so lowest falls only if the swing passes to
        // the far side. Full elasticity must do that, and zero elasticity must stay at or above
        // the start.
        float lowest = 2;
        float highest = 2;
        for (int i = 0; i < 29; ++i) {
            e.Step(kDt);
            lowest = std::min(lowest, t->position().y);
            highest = std::max(highest, t->position().y);
        }
        EXPECT_FALSE(tw->IsActive());
        ExpectVec(t->position(), Vec3(1, 2, 3), 1e-6f);
        EXPECT_LE(highest, 3.0f);
        if (elasticity > 0) {
            EXPECT_LT(lowest, 1.8f);
        } else {
            EXPECT_GE(lowest, 2.0f);
        }
    }
}

TEST_F(TweenTest, ShakeRotationWandersReturnsToItsStartAndRepeatsForTheSameSeed) {
    auto shake = [](Engine& engine, Transform* target) {
        // A start other than no rotation, so that coming back to it differs from simply being
        // reset to zero.
        target->SetLocalEulerAngles(Vec3(10, 20, 0));
        Quat start = target->localRotation();
        Tweens::ShakeRotation(target, 30, 0.5f);
        std::vector<Quat> seen;
        float widest = 0;
        for (int i = 0; i < 30; ++i) {
            engine.Step(kDt);
            seen.push_back(target->localRotation());
            widest = std::max(widest, Degrees(start, seen.back()));
        }
        EXPECT_GT(widest, 5.0f);
        EXPECT_LT(widest, 60.0f);
        EXPECT_LT(Degrees(start, target->localRotation()), 1e-3f);
        return seen;
    };
    std::vector<Quat> first = shake(e, t);
    // Both engines take the same steps from construction, so the same seed must give the same turn
    // in every frame.
    Engine again;  // same default seed
    std::vector<Quat> second = shake(again, &again.CreateGameObject("x")->transform);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_LT(Degrees(first[i], second[i]), 1e-4f) << i;
}

// A shake is looks only: it leaves the rules' generator where it was, so the same run plays the
// same whether or not something shook.
TEST_F(TweenTest, ShakesLeaveTheRulesRandomNumbersAlone) {
    // Steps alongside e without a shake. A single extra draw from e.random would put the two
    // sequences out of step, which is why the values are compared exactly.
    Engine quiet;
    Tweens::ShakePosition(t, Vec3(1), 0.5f);
    for (int i = 0; i < 30; ++i) {
        e.Step(kDt);
        quiet.Step(kDt);
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e.random.value(), quiet.random.value()) << i;
}

TEST_F(TweenTest, RotateModes) {
    struct Case {
        const char* name;
        bool local;
        RotateMode mode;
        bool relative;
        Vec3 from, to;
        float turned;  // degrees travelled
        Quat end;
    };
    // The end rotation alone cannot tell 720 degrees from none, or the 340 degree way from 350 to
    // 10 from the 20 degree one, so each case also gives the distance travelled.
    const Case cases[] = {
        {"fast takes the short way",
         false,
         RotateMode::Fast,
         false,
         {0, 350, 0},
         {0, 10, 0},
         20,
         math::Euler(0, 10, 0)},
        {"fast ignores whole turns",
         false,
         RotateMode::Fast,
         false,
         {0, 0, 0},
         {0, 720, 0},
         0,
         Quat(1, 0, 0, 0)},
        {"fast relative", true, RotateMode::Fast, true, {0, 30, 0}, {0, 90, 0}, 90, math::Euler(0, 120, 0)},
        {"beyond 360 turns twice",
         false,
         RotateMode::FastBeyond360,
         false,
         {0, 0, 0},
         {0, 720, 0},
         720,
         Quat(1, 0, 0, 0)},
        {"beyond 360 runs the euler values",
         true,
         RotateMode::FastBeyond360,
         false,
         {0, 350, 0},
         {0, 10, 0},
         340,
         math::Euler(0, 10, 0)},
        {"local axis add turns about the object's own up",
         true,
         RotateMode::LocalAxisAdd,
         false,
         {0, 0, 90},
         {0, 90, 0},
         90,
         math::Euler(0, 0, 90) * math::Euler(0, 90, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t->SetEulerAngles(c.from);
        Tween* tw = c.local ? Tweens::LocalRotate(t, c.to, 1, c.mode) : Tweens::Rotate(t, c.to, 1, c.mode);
        tw->SetEase(Ease::Linear)->SetRelative(c.relative);
        float turned = 0;
        Quat last = t->rotation();
        for (int i = 0; i < 60; ++i) {
            e.Step(kDt);
            // Degrees measures the shorter way and folds beyond 180, so the path is summed frame
            // by frame; even 720 degrees in 60 frames is only 12 per step.
            turned += Degrees(last, t->rotation());
            last = t->rotation();
        }
        EXPECT_NEAR(turned, c.turned, 0.5f);
        EXPECT_LT(Degrees(t->rotation(), c.end), 0.05f);
    }

    t->SetPosition(Vec3(0));
    t->SetEulerAngles(Vec3(0));
    Tweens::LookAt(t, Vec3(-5, 0, 0), 0.5f);
    Run(0.5f);
    // The target lies on the negative x axis seen from the origin, so the unit forward vector must
    // be (-1, 0, 0).
    ExpectVec(t->forward(), Vec3(-1, 0, 0), 1e-4f);
}

// ---- steady state -----------------------------------------------------------------------------

TEST_F(TweenTest, ThousandRunningTweensAllocateNothing) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(e.CreateGameObject("o"));
    Image* image = e.CreateGameObject("ui")->AddComponent<Image>();
    // Declared before it is assigned so that the lambda can refer to itself; it and restarts are
    // captured by reference and must outlive each step below.
    std::function<void()> again;
    int restarts = 0;
    // Short tweens that end and start again from their callback: the pool must absorb them.
    again = [&] {
        ++restarts;
        ImageTweens::Fade(image, restarts % 2 ? 0.0f : 1.0f, 0.05f)->OnComplete([&] { again(); });
    };
    for (int i = 0; i < 200; ++i) {
        Transform* tr = &objects[static_cast<size_t>(i)]->transform;
        Tweens::Move(tr, Vec3(i, 1, 2), 0.3f)->SetLoops(-1, LoopType::Yoyo);
        Tweens::Rotate(tr, Vec3(0, 720, 0), 0.7f, RotateMode::FastBeyond360)->SetLoops(-1);
        Tweens::ScaleY(tr, 2, 0.4f)->SetLoops(-1, LoopType::Incremental)->SetEase(Ease::OutElastic);
        Tweens::ShakeRotation(tr, 10, 0.5f)->SetLoops(-1);
        // Each object carries five tweens: 195 get a punch as the fifth, and the last five start a
        // chain of fades instead, which makes 200 * 5 = 1000.
        if (i < 195)
            Tweens::PunchScale(tr, Vec3(0.2f), 0.25f)->SetLoops(-1);
        else
            again();
    }
    ASSERT_EQ(e.tweens.activeCount(), 1000);
    Run(0.5f);  // warm up: the pool and the lists reach their size
    // Read into plain variables directly around the run, so that nothing the checks themselves
    // allocate is counted.
    long before = g_allocations.load();
    Run(2);
    long after = g_allocations.load();
    EXPECT_EQ(after - before, 0);
    // Exactly 1000 again, because each fade that ends starts its successor from its own callback.
    EXPECT_EQ(e.tweens.activeCount(), 1000);
    // A fade lasts three frames, so five chains over 150 frames restart well over 100 times; this
    // proves that the pool was really used during the count.
    EXPECT_GT(restarts, 100);
}
