#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Transform;

enum class AnimatorParameterType { Bool, Float, Trigger };

// If / IfNot read a bool (If also reads a trigger); Greater / Less compare a float to the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };

// Normal follows the scaled clock, so pausing the game freezes characters; UnscaledTime keeps
// menus and pause screens moving.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from{};  // a state name, or Animator::kAnyState
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold
    bool hasExitTime = false;
    // Normalized time of `from` the transition waits for (1 = end of the clip). A looping
    // state reaches it once per loop; a non-looping one stays past it while it holds its last frame.
    float exitTime = 1;
    float duration = 0;  // cross-fade seconds; 0 cuts
    float offset = 0;    // normalized time the target starts at
    // An any-state transition skips its own target unless this is set, so a held bool does not
    // restart the state every frame.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name{};
    const AnimationClip* clip = nullptr;  // owned by the game's content; may be null (holds the pose)
    float speed = 1;
};

// Plays clips on the rig under its object: one state at a time, switched by the game or by
// transitions on parameters and clip ends, with cross-fades between them.
//
// Each clip's tracks are bound to the bone transforms once, by name, the first time the clip is
// needed, so a frame does no look-ups and no allocation. Bones created after that need Rebind().
class Animator : public Component, public PoseSource {
public:
    ~Animator() override;

    static constexpr std::string_view kAnyState = "Any State";

    // Multiplies every state's speed and the cross-fade clock.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // ---- building: the first state added is the one playing until told otherwise ----
    int AddState(std::string name, const AnimationClip* clip, float stateSpeed = 1);
    AnimatorState* FindState(std::string_view name);
    int stateCount() const { return static_cast<int>(states_.size()); }
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    // Names are resolved when the animator next runs, so states, parameters and transitions can be
    // added in any order. Transitions from any state are tried before those of the current state,
    // each group in the order added; at most one is taken per frame.
    void AddTransition(AnimatorTransition transition);

    // ---- playback ----
    // Cuts to the state; the rig shows it from the animator's next Update, which also fires the
    // events at the start time. A missing name logs an error and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);
    // Blends from the present pose into the state over `seconds` of animator time.
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);
    bool IsInState(std::string_view name) const;
    const std::string& currentStateName() const;
    // Loops played plus the fraction of the current one; a non-looping state stops at 1.
    float normalizedTime() const;
    bool isInTransition() const { return fading_; }

    // ---- parameters: a missing name or a wrong type is reported once and ignored ----
    int ParameterId(std::string_view name) const;  // -1 when missing
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition that reads it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // ---- clip events: components on the object register in Awake or Start ----
    // An event fires once each time playback of the current state crosses it, laps included, in
    // time order; a frozen frame fires nothing and a state fading out fires no more.
    // Handlers run in the order added, during this animator's Update. Returns an id for removal;
    // a component that goes before its object removes its handlers in OnDestroy.
    int AddEventHandler(std::string eventName, std::function<void()> handler);
    void RemoveEventHandler(int id);

    // ---- pose ----
    // Writes `clip`'s pose at `time` onto the rig right away, whatever is playing and even while
    // disabled; fires no events and leaves the playback state alone.
    void Sample(const AnimationClip& clip, float time);
    // Finds the bones again, for a rig whose bones were added or replaced after binding.
    void Rebind();

    void Update() override;
    void OnDisable() override;

    // In a run nobody watches (Engine::skipUnseenWork) a frame's pose is owed to each bone that
    // has changed since anyone last read it rather than written; the first read or write of an
    // owed bone writes it (see PoseSource), and a bone somebody reads every step is written as it
    // goes. A rig of which only the hips are read costs one track's evaluation a frame, and what
    // anyone reads is what the write would have left.
    void SettlePose(const Transform& bone) override;
    // Bones still owed this animator's pose.
    int owedBoneCount() const;

private:
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        size_t trackCount = 0;
        size_t eventCount = 0;
        std::vector<int> trackBone;  // per track: index into bones_, -1 when the bone is missing
        std::vector<int> boneTrack;  // per bone (as bound then): the track that moves it, -1 for none
        int boneCount = 0;           // bones the clip moves
        // Per track: where the last key search of each channel ended (see AnimationClip::Evaluate).
        mutable std::vector<uint32_t> positionHint, rotationHint;
        struct Event {
            float time;
            int group;  // index into handlerGroups_
        };
        std::vector<Event> events;  // by time
    };
    struct Pose {
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
    };
    struct ResolvedCondition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct ResolvedTransition {
        int from;  // -1: any state
        int to;
        std::vector<ResolvedCondition> conditions;
        int desc;  // index into transitionDescs_
    };
    struct Handler {
        int id;
        std::shared_ptr<std::function<void()>> fn;
    };
    struct HandlerGroup {
        std::string name;
        std::vector<Handler> handlers;
    };

    void Prepare();
    void ResolveTransitions();
    int BindingOf(int state);
    int BindClip(const AnimationClip* clip);
    void FillBinding(ClipBinding& b);
    int BoneIndex(const std::string& name);
    int GroupIndex(std::string_view name);
    int StateIndex(std::string_view name) const;

    void Advance(float dt);
    void AdvanceCurrent(float dt);
    void Collect(const ClipBinding& b, float from, float to, bool inclusive);
    bool DispatchEvents(uint32_t generation);
    void EvaluateTransitions();
    bool ExitTimeReached(float exitTime) const;
    bool ConditionsHold(const ResolvedTransition& t) const;
    void Enter(int state, float normalizedTime, float fadeSeconds);
    void SetStateTime(float normalizedTime);
    // What a pose write needs, fixed when the frame's pose is due.
    struct PoseParams {
        int target = -1;  // bindings_ index
        float time = 0;
        bool fading = false;
        int source = -1;  // bindings_ index of the state under the fade, -1: the snapshot
        float sourceTime = 0;
        float weight = 0;
    };
    void CaptureSnapshot();
    void WritePose();
    void WriteTrack(const PoseParams& p, size_t track);
    // Every track of the pose, written now.
    void WriteAll(const PoseParams& p);
    // Writes every bone still owed.
    void SettleOwed();

    Parameter* FindParameter(std::string_view name, AnimatorParameterType type, const char* action);
    const Parameter* FindParameter(std::string_view name, AnimatorParameterType type,
                                   const char* action) const;
    void ReportOnce(std::string_view key, LogLevel level, const std::string& line) const;

    std::vector<AnimatorState> states_;
    std::vector<int> stateBinding_;  // per state: index into bindings_, -1 until bound
    std::vector<Parameter> parameters_;
    std::vector<AnimatorTransition> transitionDescs_;
    std::vector<ResolvedTransition> transitions_;
    bool transitionsResolved_ = true;

    std::vector<std::string> boneNames_;
    std::vector<Ref<Transform>> bones_;
    std::vector<ClipBinding> bindings_;
    std::vector<Pose> snapshot_;  // the rig as it was when the running cross-fade began

    std::vector<HandlerGroup> handlerGroups_;
    std::vector<int> pendingEvents_;
    int nextHandlerId_ = 1;

    int current_ = -1;
    float time_ = 0;  // clip seconds into the current loop
    int loops_ = 0;
    bool includeStart_ = true;  // the next advance also fires events at its start time
    float previousNormalized_ = 0;
    uint32_t generation_ = 0;  // bumped by every state change, so event handlers can cut a frame short
    bool poseDirty_ = true;
    // The rig shows this animator's last written pose: false after it was switched off or after a
    // Sample, when something else may have moved the bones.
    bool ownsPose_ = false;
    bool bindingsReady_ = false;
    bool dispatching_ = false;

    bool owing_ = false;  // bones of owed_'s target binding may still be owed it
    // How many of them are, as counted when they took the debt and settled it: once all of a
    // clip's bones owe it, a frame's newer pose is owed without a look at any of them.
    int owedBones_ = 0;
    PoseParams owed_{};

    bool fading_ = false;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    int fadeSource_ = -1;  // state still playing under the fade, -1 when blending from the snapshot
    float fadeSourceTime_ = 0;

    mutable std::vector<std::string> reported_;
};

}  // namespace engine
