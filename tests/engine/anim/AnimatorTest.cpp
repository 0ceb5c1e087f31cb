/*
 * Drives an Animator one engine step at a time and checks its current state, clip time, bone
 * poses, events and log messages. A test builds clips, adds them as states and steps the engine;
 * the first state added plays without a Play call. Steps last 0.125 s, so expected times follow
 * from frame counts: four frames are half a second. States hold pointers to clips that are locals
 * of the test, so a clip must outlive the steps that play it.
 */
#include <gtest/gtest.h>

#include "AnimTestRig.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::DegreesBetween;

namespace {

class AnimatorTest : public animtest::AnimRigTest {
protected:
    // One second, with events at its start, middle and end.
    AnimationClip Swing(bool loop) {
        AnimationClip c = Ramp("swing", 1, loop);
        // Added latest first, yet the tests expect Begin, Hit, End: events fire by their time in
        // the clip, not by the order they were added.
        c.AddEvent(1.0f, "End").AddEvent(0.5f, "Hit").AddEvent(0.0f, "Begin");
        return c;
    }
};

}  // namespace

TEST_F(AnimatorTest, EventsFireOncePerCrossingOnTheFrameThatReachesThem) {
    struct Case {
        const char* name;
        bool loop;
        // Either speed scales the clip time a frame covers: 3 here makes it 0.375 s, a state speed
        // of 2 makes it 0.25 s.
        float animatorSpeed;
        float stateSpeed;
        int frames;  // of 0.125 s
        std::vector<std::string> expected;
    };
    // An event on the exact time a frame reaches belongs to that frame: Hit at 0.5 s fires on
    // frame 4, not 5. On a wrap the old lap's End comes before the new lap's Begin. At speed 3,
    // frame 3 goes from 0.75 to 1.125 s and fires both. The held clip reaches 1 s on frame 4 and
    // must not repeat End in the six frames after it.
    const Case cases[] = {
        {"loop", true, 1, 1, 12, {"1:Begin", "4:Hit", "8:End", "8:Begin", "12:Hit"}},
        // 0.375 s a frame: the wrap lands inside frames 3 and 6.
        {"loop at speed 3",
         true,
         3,
         1,
         6,
         {"1:Begin", "2:Hit", "3:End", "3:Begin", "4:Hit", "6:End", "6:Begin"}},
        {"held at the end", false, 1, 2, 10, {"1:Begin", "2:Hit", "4:End"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case restarts frameCount, so the first step is frame 1 as the
        // expected strings assume.
        Engine engine;
        GameObject* go = engine.CreateGameObject("Enemy");
        engine.CreateGameObject("Root_M", &go->transform);
        AnimationClip clip = Swing(c.loop);
        auto* a = go->AddComponent<Animator>();
        a->AddState("Swing", &clip, c.stateSpeed);
        a->speed = c.animatorSpeed;
        std::vector<std::string> got;
        for (const char* n : {"Begin", "Hit", "End"})
            a->AddEventHandler(n,
                               [&, n] { got.push_back(std::to_string(engine.time.frameCount) + ":" + n); });
        for (int i = 0; i < c.frames; ++i) engine.Step(0.125f);
        EXPECT_EQ(got, c.expected);
    }
}

// Begin, Hit and End all fall due in the same frame, and the Hit handler changes the animator in
// the middle of that dispatch. End must then be dropped, because the state it belongs to is no
// longer playing.
TEST_F(AnimatorTest, HandlerThatLeavesTheStateOrSwitchesTheAnimatorOffCutsTheFrameShort) {
    AnimationClip swing = Swing(false);
    AnimationClip idle = Pose("idle", 5, 0);
    anim->AddState("Attaking", &swing, 8);  // the whole clip in one frame
    anim->AddState("Idle", &idle);
    Listen({"Begin", "End"});
    // The returned id is kept so this handler can be removed below; left in place, it would still
    // switch to Idle in the second half.
    int hits = anim->AddEventHandler("Hit", [&] { anim->Play("Idle"); });
    Run(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"1:Begin"}));
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(hips->localPosition().y, 5);  // the new state's pose shows at once

    anim->RemoveEventHandler(hits);
    anim->AddEventHandler("Hit", [&] { anim->SetEnabled(false); });
    anim->Play("Attaking");
    // Neither clip ever puts the hips at y = -1 (swing writes 0, idle writes 5), so a pose written
    // after the switch-off would show.
    hips->SetLocalPosition(Vec3(0, -1, 0));
    fired.clear();
    Run(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"2:Begin"}));
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(hips->localPosition(), Vec3(0, -1, 0));  // a body ragdolled by Hit keeps its bones
}

TEST_F(AnimatorTest, EndOfClipTransitionMovesToTheNextState) {
    AnimationClip attack = Ramp("attack", 0.5f, false);
    AnimationClip idle = Pose("idle", 3, 0);
    anim->AddState("Attaking", &attack);
    anim->AddState("Idle", &idle);
    anim->AddTransition({.from = "Attaking", .to = "Idle", .hasExitTime = true});
    // 0.375 s of a 0.5 s clip is 0.75 of its length. The fourth frame reaches the end, and the
    // transition and Idle's pose both happen within that frame.
    Run(3);
    EXPECT_TRUE(anim->IsInState("Attaking"));
    EXPECT_NEAR(anim->normalizedTime(), 0.75f, 1e-5f);
    Run(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(hips->localPosition().y, 3);

    // With a condition too, the held last frame keeps waiting for it.
    AnimationClip down = Ramp("faceDown", 0.5f, false);
    anim->AddState("faceDown", &down);
    anim->AddParameter("Recovered", AnimatorParameterType::Bool);
    // Both the exit time and the condition must hold. Six frames are 0.75 s, well past the clip's
    // 0.5 s, and the state still waits until Recovered is set.
    anim->AddTransition(
        {.from = "faceDown", .to = "Idle", .conditions = {{"Recovered"}}, .hasExitTime = true});
    anim->Play("faceDown");
    Run(6);
    EXPECT_TRUE(anim->IsInState("faceDown"));
    anim->SetBool("Recovered", true);
    Run(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

// Bones are looked up by name once and the result is kept. A changed clip pointer is noticed on
// the next frame without a Play, but a bone added later is not found until Rebind.
TEST_F(AnimatorTest, BindingFollowsASwappedClipAndRebind) {
    AnimationClip a = Pose("a", 1, 0);
    AnimationClip b("b", 1, true);
    b.AddRotationKey("Leg_R", 0, math::Euler(0, 0, 30)).AddRotationKey("Tail_M", 0, math::Euler(0, 0, 60));
    anim->AddState("Attaking", &a);
    Run(1);

    // A boss varies its attack by swapping the state's clip.
    anim->FindState("Attaking")->clip = &b;
    Run(1);
    EXPECT_LT(DegreesBetween(leg->localRotation(), math::Euler(0, 0, 30)), 0.1f);

    // A tail grown after the first binding is found once asked.
    Transform* tail = &e.CreateGameObject("Tail_M", hips)->transform;
    Run(1);
    // Still the identity rotation: clip b has a Tail_M track, but it was bound before the tail
    // existed.
    EXPECT_LT(DegreesBetween(tail->localRotation(), Quat(1, 0, 0, 0)), 0.1f);
    anim->Rebind();
    Run(1);
    EXPECT_LT(DegreesBetween(tail->localRotation(), math::Euler(0, 0, 60)), 0.1f);
}

TEST_F(AnimatorTest, LoopingStateLeavesOnlyAtTheEndOfALap) {
    AnimationClip run = Ramp("run", 1, true);
    AnimationClip idle = Pose("idle", 3, 0);
    anim->AddState("Run", &run);
    anim->AddState("Idle", &idle);
    anim->AddParameter("Stop", AnimatorParameterType::Bool);
    anim->AddTransition({.from = "Run", .to = "Idle", .conditions = {{"Stop"}}, .hasExitTime = true});
    // Stop is set at 1.5 laps, when normalized time is already past 1. Three frames later the clip
    // is at 1.875 laps and still in Run; the next frame reaches 2.0 and leaves.
    Run(12);  // 1.5 laps
    anim->SetBool("Stop", true);
    Run(3);
    EXPECT_TRUE(anim->IsInState("Run"));
    Run(1);  // lap two ends
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    AnimationClip idle = Pose("idle", 0, 0);
    AnimationClip down = Ramp("faceDown", 1, false);
    anim->AddState("Idle", &idle);
    anim->AddState("faceDown", &down);
    // Down starts at 1, so the condition holds on every frame, including those already spent in
    // faceDown. A transition that re-entered its own target would keep the clip near time 0.
    anim->AddParameter("Down", AnimatorParameterType::Bool, 1);
    anim->AddTransition(
        {.from = std::string(Animator::kAnyState), .to = "faceDown", .conditions = {{"Down"}}});
    Run(5);
    EXPECT_TRUE(anim->IsInState("faceDown"));
    // The frame that enters the state adds no clip time, so five frames give four steps of 0.125
    // s.
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-5f);  // entered on frame 1, played on since
}

TEST_F(AnimatorTest, BoolAndFloatConditions) {
    struct Case {
        const char* name;
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;  // what the game sets
        bool moves;
    };
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    // The equal rows pin both comparisons as strict: 0.5 is neither greater nor less than 0.5.
    const Case cases[] = {
        {"bool if, set", T::Bool, M::If, 0, 1, true},
        {"bool if, clear", T::Bool, M::If, 0, 0, false},
        {"bool if not, clear", T::Bool, M::IfNot, 0, 0, true},
        {"bool if not, set", T::Bool, M::IfNot, 0, 1, false},
        {"greater, above", T::Float, M::Greater, 0.5f, 0.6f, true},
        {"greater, equal", T::Float, M::Greater, 0.5f, 0.5f, false},
        {"less, below", T::Float, M::Less, 0.5f, 0.4f, true},
        {"less, equal", T::Float, M::Less, 0.5f, 0.5f, false},
    };
    AnimationClip idle = Pose("idle", 0, 0);
    AnimationClip run = Pose("run", 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* a = e.CreateGameObject("Enemy")->AddComponent<Animator>();
        e.CreateGameObject("Root_M", &a->gameObject->transform);
        e.CreateGameObject("Arm_L", &a->gameObject->transform);
        a->AddState("Idle", &idle);
        a->AddState("Run", &run);
        // Transition before parameter: names resolve when the animator runs.
        a->AddTransition({.from = "Idle", .to = "Run", .conditions = {{"P", c.mode, c.threshold}}});
        // A bool starts at the value that fails its condition, so the rows expected to move do so
        // only if SetBool took effect.
        a->AddParameter("P", c.type, c.type == T::Bool && c.mode == M::IfNot ? 1.0f : 0.0f);
        if (c.type == T::Bool)
            a->SetBool("P", c.value != 0);
        else
            a->SetFloat("P", c.value);
        Run(1);
        EXPECT_EQ(a->IsInState("Run"), c.moves);
        // Removed so that this animator is not stepped along with the later cases.
        e.DestroyImmediate(a->gameObject);
    }
}

TEST_F(AnimatorTest, TriggerWaitsForItsTransitionAndIsConsumedByIt) {
    AnimationClip idle = Pose("idle", 0, 0);
    AnimationClip run = Pose("run", 1, 0);
    AnimationClip attack = Ramp("attack", 0.25f, false);
    anim->AddState("Idle", &idle);
    anim->AddState("Run", &run);
    anim->AddState("Attaking", &attack);
    anim->AddParameter("Attack", AnimatorParameterType::Trigger);
    anim->AddTransition({.from = "Idle", .to = "Attaking", .conditions = {{"Attack"}}});
    anim->AddTransition({.from = "Attaking", .to = "Idle", .hasExitTime = true});

    anim->Play("Run");
    // Run has no transition that reads Attack, so the trigger stays raised over the three frames
    // instead of expiring.
    anim->SetTrigger("Attack");
    Run(3);
    EXPECT_TRUE(anim->IsInState("Run"));
    EXPECT_TRUE(anim->IsTriggerSet("Attack"));  // nothing from Run reads it

    anim->Play("Idle");
    Run(1);
    EXPECT_TRUE(anim->IsInState("Attaking"));
    EXPECT_FALSE(anim->IsTriggerSet("Attack"));
    // The attack lasts 0.25 s and was entered at time 0 on the previous frame, so two frames
    // finish it and the exit-time transition returns to Idle. Had the trigger survived, the next
    // three frames would start another attack.
    Run(2);
    EXPECT_TRUE(anim->IsInState("Idle"));
    Run(3);
    EXPECT_TRUE(anim->IsInState("Idle"));  // one trigger, one attack

    anim->SetTrigger("Attack");
    anim->ResetTrigger("Attack");
    Run(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST_F(AnimatorTest, DisabledAnimatorOrPausedGameLeavesRigAndClockAlone) {
    AnimationClip clip = Swing(true);
    anim->AddState("Swing", &clip);
    Listen({"Begin", "Hit", "End"});
    Run(1);
    fired.clear();
    // The clip only writes y = 0, so y = 9 shows that no pose was written, neither while disabled
    // nor while enabled with the game's time stopped.
    hips->SetLocalPosition(Vec3(0, 9, 0));  // where a ragdoll left it

    anim->SetEnabled(false);
    Run(8);
    e.time.timeScale = 0;
    anim->SetEnabled(true);
    Run(8);
    EXPECT_EQ(hips->localPosition(), Vec3(0, 9, 0));
    EXPECT_NEAR(anim->normalizedTime(), 0.125f, 1e-6f);
    EXPECT_TRUE(fired.empty());

    // Menus animate through the pause on the real clock.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    Run(3);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-6f);
    EXPECT_NEAR(hips->localPosition().x, 0.5f, 1e-6f);
    // Frames are counted while disabled and paused too: 1 + 8 + 8 + 3 = 20. The clip gained only
    // the last three steps, from 0.125 to 0.5 s, where Hit lies.
    EXPECT_EQ(fired, (std::vector<std::string>{"20:Hit"}));
}

TEST_F(AnimatorTest, MistakesAreReportedAndChangeNothing) {
    AnimationClip run = Ramp("run", 1, true);
    run.AddRotationKey("Tail_M", 0, math::Euler(0, 10, 0));  // this rig has no tail
    anim->AddState("Run", &run);
    anim->AddParameter("Speed", AnimatorParameterType::Float);
    anim->AddTransition(
        {.from = "Run", .to = "Flying", .conditions = {{"Speed", AnimatorConditionMode::Greater}}});
    // Lets the first binding report the missing tail and the unknown Flying state before the
    // capture starts, so the counts below come from the calls under test.
    Run(2);

    LogCapture log;
    anim->Play("Atacking");
    anim->CrossFade("Atacking", 0.2f);
    // Speed is a Float, so setting it as a bool gives a warning and leaves its value alone.
    anim->SetBool("Speed", true);
    anim->SetFloat("Sped", 2);
    anim->SetFloat("Sped", 2);
    anim->SetFloat("Speed", 2);
    Run(2);
    // Play and CrossFade each report an unknown state, whereas the unknown parameter Sped is set
    // twice and warned about once.
    EXPECT_EQ(log.Count(LogLevel::Error, "Atacking"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Speed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Sped"), 1);
    EXPECT_TRUE(anim->IsInState("Run"));
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2);
    EXPECT_NEAR(hips->localPosition().x, 0.5f, 1e-6f);  // the bones that exist still animate

    // Reported when first bound, not every frame.
    LogCapture fromStart;
    auto* other = e.CreateGameObject("Enemy")->AddComponent<Animator>();
    e.CreateGameObject("Root_M", &other->gameObject->transform);
    other->AddState("Run", &run);
    other->AddTransition({.from = "Run", .to = "Flying"});
    // The first animator, with the same mistakes, steps here as well; counts of one also show that
    // it does not report them again.
    Run(5);
    EXPECT_EQ(fromStart.Count(LogLevel::Warning, "Tail_M"), 1);
    EXPECT_EQ(fromStart.Count(LogLevel::Error, "Flying"), 1);
}

TEST_F(AnimatorTest, CrossFadeReachesTheTargetPoseAtTheEndOfItsDuration) {
    AnimationClip idle = Pose("idle", 0, 0);
    AnimationClip run = Pose("run", 1, 90);
    anim->AddState("Idle", &idle);
    anim->AddState("Run", &run);
    anim->AddParameter("Running", AnimatorParameterType::Bool);
    anim->AddTransition({.from = "Idle", .to = "Run", .conditions = {{"Running"}}, .duration = 0.5f});
    Run(1);

    struct Step {
        int frames;
        float height;
        float yaw;
        bool fading;
    };
    // The fade takes four frames, so each adds a quarter: height 0.25 and yaw 22.5 after one, 0.5
    // and 45 after two, the full Run pose after four.
    anim->CrossFade("Run", 0.5f);
    for (Step s : {Step{1, 0.25f, 22.5f, true}, Step{1, 0.5f, 45, true}, Step{2, 1, 90, false}}) {
        Run(s.frames);
        EXPECT_NEAR(hips->localPosition().y, s.height, 1e-5f);
        EXPECT_LT(DegreesBetween(arm->localRotation(), math::Euler(0, s.yaw, 0)), 0.1f);
        EXPECT_EQ(anim->isInTransition(), s.fading);
    }
    EXPECT_TRUE(anim->IsInState("Run"));

    // A transition with a duration blends the same way; interrupted halfway, the new fade
    // starts from the blended pose.
    anim->Play("Idle");
    anim->SetBool("Running", true);
    Run(3);  // the fade starts on the first of these frames
    EXPECT_NEAR(hips->localPosition().y, 0.5f, 1e-5f);
    // Cleared first, or the transition back to Run could fire again from Idle.
    anim->SetBool("Running", false);
    anim->CrossFade("Idle", 0.25f);
    Run(1);
    // The new fade takes two frames and starts at height 0.5, so the first halves it to 0.25.
    // Starting from Run's full pose would give 0.5 here, and from Idle's 0.
    EXPECT_NEAR(hips->localPosition().y, 0.25f, 1e-5f);
    Run(1);
    EXPECT_NEAR(hips->localPosition().y, 0, 1e-5f);
}
