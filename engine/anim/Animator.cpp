/*
 * Plays keyframed clips on a rig of named bones as a state machine whose transitions read
 * parameters. Each update with positive time moves the current state on, queues the clip events it
 * passed, calls their handlers, tests the transitions and then produces the pose, blended while a
 * fade runs. Names of states, parameters, bones and events are turned into indices by Prepare
 * before playback uses them. A pose is either written at once or left owed by the transforms, and
 * SettleOwed must run before anything an owed pose depends on changes: bones, bindings or the fade
 * snapshot.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A huge frame on a very short loop would otherwise spin; past this the remaining loops are
// skipped without their events.
constexpr int kMaxWrapsPerFrame = 16;

void SetPositionIfChanged(Transform& t, const Vec3& p) {
    // Unchanged bones keep their version, so physics does not see a still body as moved.
    if (t.localPosition() != p) t.SetLocalPosition(p);
}

void SetRotationIfChanged(Transform& t, const Quat& q) {
    if (t.localRotation() != q) t.SetLocalRotation(q);
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// ---- building --------------------------------------------------------------------------------

int Animator::AddState(std::string name, const AnimationClip* clip, float stateSpeed) {
    if (StateIndex(name) >= 0) {
        Log::Error("Animator on '" + gameObject->name + "': state '" + name + "' added twice");
        return -1;
    }
    states_.push_back(AnimatorState{std::move(name), clip, stateSpeed});
    stateBinding_.push_back(-1);
    bindingsReady_ = false;
    transitionsResolved_ = false;
    // The first state becomes current without a call to Play. includeStart_ lets an event at time
    // 0 fire, and poseDirty_ gets the pose written even if the animator is frozen.
    if (current_ < 0) {
        current_ = 0;
        SetStateTime(0);
        includeStart_ = true;
        poseDirty_ = true;
    }
    return static_cast<int>(states_.size()) - 1;
}

// The pointer goes into states_, so a later AddState may invalidate it. Changing the state's clip
// through it is fine: BindingOf notices the different pointer.
AnimatorState* Animator::FindState(std::string_view name) {
    int i = StateIndex(name);
    return i >= 0 ? &states_[static_cast<size_t>(i)] : nullptr;
}

int Animator::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (ParameterId(name) >= 0) {
        Log::Error("Animator on '" + gameObject->name + "': parameter '" + name + "' added twice");
        return;
    }
    // Bools and triggers share the float storage and are kept at exactly 0 or 1, so a default of 5
    // is stored as 1.
    if (type != AnimatorParameterType::Float) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    parameters_.push_back(Parameter{std::move(name), type, defaultValue});
    transitionsResolved_ = false;
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitionDescs_.push_back(std::move(transition));
    transitionsResolved_ = false;
}

// Rebuilds the index form of the transitions from the descriptions, which are kept untouched. One
// that fails here is left out, but gets another chance after the next AddState, AddParameter or
// AddTransition clears the flag.
void Animator::ResolveTransitions() {
    transitionsResolved_ = true;
    transitions_.clear();
    const std::string where = "Animator on '" + gameObject->name + "': transition ";
    for (size_t i = 0; i < transitionDescs_.size(); ++i) {
        const AnimatorTransition& d = transitionDescs_[i];
        const std::string which = where + "'" + d.from + "' -> '" + d.to + "' ";
        ResolvedTransition r;
        r.from = d.from == kAnyState ? -1 : StateIndex(d.from);
        r.to = StateIndex(d.to);
        r.desc = static_cast<int>(i);
        // An index of -1 in `from` means both any state and not found, so the name itself has to
        // tell the two apart.
        if ((r.from < 0 && d.from != kAnyState) || r.to < 0) {
            ReportOnce("transition:" + d.from + ">" + d.to, LogLevel::Error, which + "names a missing state");
            continue;
        }
        bool ok = true;
        for (const AnimatorCondition& c : d.conditions) {
            int p = ParameterId(c.parameter);
            if (p < 0) {
                ReportOnce("transition:" + d.from + ">" + d.to, LogLevel::Error,
                           which + "reads missing parameter '" + c.parameter + "'");
                ok = false;
                break;
            }
            // Greater and Less go only with floats, If and IfNot only with bools and triggers. A
            // mismatch drops the whole transition, since ignoring one condition would let it fire
            // too easily.
            bool wantsFloat =
                c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less;
            if (wantsFloat != (parameters_[static_cast<size_t>(p)].type == AnimatorParameterType::Float)) {
                ReportOnce("transition:" + d.from + ">" + d.to, LogLevel::Error,
                           which + "compares parameter '" + c.parameter + "' of the wrong type");
                ok = false;
                break;
            }
            r.conditions.push_back(ResolvedCondition{p, c.mode, c.threshold});
        }
        if (ok) transitions_.push_back(std::move(r));
    }
}

// ---- binding ---------------------------------------------------------------------------------

void Animator::Prepare() {
    if (!transitionsResolved_) ResolveTransitions();
    if (bindingsReady_) return;
    bindingsReady_ = true;
    for (size_t i = 0; i < states_.size(); ++i)
        if (stateBinding_[i] < 0 && states_[i].clip) stateBinding_[i] = BindClip(states_[i].clip);
}

// Returns -1 for a state without a clip. It also repairs the binding when the state's clip was
// swapped or has gained tracks or events. Keys added to a known track need no refill, because they
// are read from the clip itself.
int Animator::BindingOf(int state) {
    const AnimatorState& s = states_[static_cast<size_t>(state)];
    if (!s.clip) return -1;
    int& bi = stateBinding_[static_cast<size_t>(state)];
    if (bi < 0 || bindings_[static_cast<size_t>(bi)].clip != s.clip) return bi = BindClip(s.clip);
    ClipBinding& b = bindings_[static_cast<size_t>(bi)];
    // Content may still add keys or events to a clip after it was first played.
    if (b.trackCount != s.clip->tracks.size() || b.eventCount != s.clip->events.size()) FillBinding(b);
    return bi;
}

// States that share a clip share one binding, matched by pointer. Callers keep the index rather
// than a reference, because adding a binding can move the others in memory.
int Animator::BindClip(const AnimationClip* clip) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        ClipBinding& b = bindings_[i];
        if (b.clip != clip) continue;
        if (b.trackCount != clip->tracks.size() || b.eventCount != clip->events.size()) FillBinding(b);
        return static_cast<int>(i);
    }
    bindings_.push_back(ClipBinding{});
    bindings_.back().clip = clip;
    FillBinding(bindings_.back());
    return static_cast<int>(bindings_.size()) - 1;
}

// Builds both directions of the lookup. With three known bones and tracks for bones 0 and 2,
// trackBone is {0, 2}, boneTrack is {0, -1, 1} and boneCount is 2. Owed poses are settled first
// because they name tracks by their index in a binding.
void Animator::FillBinding(ClipBinding& b) {
    SettleOwed();
    const AnimationClip& clip = *b.clip;
    b.trackCount = clip.tracks.size();
    b.eventCount = clip.events.size();
    b.trackBone.clear();
    for (const BoneTrack& t : clip.tracks) b.trackBone.push_back(BoneIndex(t.boneName));
    b.boneTrack.assign(bones_.size(), -1);
    for (size_t i = 0; i < b.trackBone.size(); ++i)
        if (b.trackBone[i] >= 0) b.boneTrack[static_cast<size_t>(b.trackBone[i])] = static_cast<int>(i);
    b.boneCount = static_cast<int>(std::count_if(b.boneTrack.begin(), b.boneTrack.end(), [](int t) { return t >= 0; }));
    b.positionHint.assign(clip.tracks.size(), 0);
    b.rotationHint.assign(clip.tracks.size(), 0);
    b.events.clear();
    for (const AnimationEvent& e : clip.events)
        b.events.push_back(ClipBinding::Event{e.time, GroupIndex(e.name)});
    // Clips edited by hand may list events out of order; firing relies on the order.
    std::stable_sort(
        b.events.begin(), b.events.end(),
        [](const ClipBinding::Event& x, const ClipBinding::Event& y) { return x.time < y.time; });

    // Only the new slots are filled, from the bones as they stand. Older slots may be in use by a
    // running fade and must keep the pose it started from.
    size_t old = snapshot_.size();
    snapshot_.resize(bones_.size());
    for (size_t i = old; i < bones_.size(); ++i)
        if (Transform* t = bones_[i].Get()) snapshot_[i] = Pose{t->localPosition(), t->localRotation()};
}

// Looks among the bones already known, then at the animator's own object, then below it. A miss
// gives -1, which makes the track be skipped; it is not cached, so the next fill searches again.
int Animator::BoneIndex(const std::string& name) {
    for (size_t i = 0; i < boneNames_.size(); ++i)
        if (boneNames_[i] == name) return static_cast<int>(i);
    Transform* t =
        gameObject->name == name ? &gameObject->transform : gameObject->transform.FindDescendant(name);
    if (!t) {
        ReportOnce("bone:" + name, LogLevel::Warning,
                   "Animator on '" + gameObject->name + "': no bone named '" + name + "' under it");
        return -1;
    }
    boneNames_.push_back(name);
    bones_.emplace_back(t);
    return static_cast<int>(bones_.size()) - 1;
}

// Creates the group when the name is new, so handlers may be added before a clip with that event
// is bound, and the other way round. Groups are not removed, which keeps the indices stored in
// bindings and in pendingEvents_ valid.
int Animator::GroupIndex(std::string_view name) {
    for (size_t i = 0; i < handlerGroups_.size(); ++i)
        if (handlerGroups_[i].name == name) return static_cast<int>(i);
    handlerGroups_.push_back(HandlerGroup{std::string(name), {}});
    return static_cast<int>(handlerGroups_.size()) - 1;
}

// Forgets the bones so that the next Prepare finds them by name again. Owed poses have to be
// written first, while the bones, bindings and snapshot they need still exist. States, parameters
// and handlers stay.
void Animator::Rebind() {
    SettleOwed();
    boneNames_.clear();
    bones_.clear();
    bindings_.clear();
    std::fill(stateBinding_.begin(), stateBinding_.end(), -1);
    snapshot_.clear();
    // The snapshot belonged to the old bones; finish any cross-fade as a cut.
    fading_ = false;
    bindingsReady_ = false;
    poseDirty_ = true;
}

// ---- playback --------------------------------------------------------------------------------

void Animator::Play(std::string_view state, float normalizedTime) {
    int i = StateIndex(state);
    if (i < 0) {
        Log::Error("Animator on '" + gameObject->name + "': no state named '" + std::string(state) +
                   "' to play");
        return;
    }
    Enter(i, normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
    int i = StateIndex(state);
    if (i < 0) {
        Log::Error("Animator on '" + gameObject->name + "': no state named '" + std::string(state) +
                   "' to fade to");
        return;
    }
    Enter(i, normalizedTime, seconds);
}

bool Animator::IsInState(std::string_view name) const {
    return current_ >= 0 && states_[static_cast<size_t>(current_)].name == name;
}

// Returns a reference, so the answer for no current state needs a string that outlives the call.
const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNone;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimationClip* c = states_[static_cast<size_t>(current_)].clip;
    // A state with nothing to play counts as finished, so its exit transitions can leave it.
    if (!c || !(c->length > 0)) return 1;
    return static_cast<float>(loops_) + time_ / c->length;
}

void Animator::SetStateTime(float normalizedTime) {
    loops_ = 0;
    time_ = 0;
    const AnimationClip* c = states_[static_cast<size_t>(current_)].clip;
    if (!c || !(c->length > 0) || !(normalizedTime > 0)) return;
    if (c->loop) {
        float whole = std::floor(normalizedTime);
        loops_ = static_cast<int>(whole);
        time_ = (normalizedTime - whole) * c->length;
    } else {
        time_ = std::min(normalizedTime, 1.0f) * c->length;
    }
}

// The one way into a state for Play, CrossFade and transitions; entering the current state
// restarts it. The snapshot and the fade source must be taken before current_ and time_ are
// overwritten.
void Animator::Enter(int state, float normalizedTime, float fadeSeconds) {
    Prepare();
    if (fadeSeconds > 0 && current_ >= 0) {
        CaptureSnapshot();
        // The outgoing state keeps playing under the fade only while the rig still shows it;
        // after an interrupted fade, a ragdoll or a Sample, the fade starts from the rig as it is.
        fadeSource_ = (fading_ || !ownsPose_) ? -1 : current_;
        fadeSourceTime_ = time_;
        fading_ = true;
        fadeElapsed_ = 0;
        fadeDuration_ = fadeSeconds;
    } else {
        fading_ = false;
    }
    current_ = state;
    SetStateTime(normalizedTime);
    includeStart_ = true;
    // Starting from the entry time keeps a loop's exit time that lies at or before the entry
    // offset from counting as just passed.
    previousNormalized_ = this->normalizedTime();
    // Tells a running Advance or DispatchEvents that the state was changed under it, even when the
    // same state was entered again.
    ++generation_;
    poseDirty_ = true;
}

// Settles first, since otherwise the transforms could still hold values older than the pose last
// computed. Relies on snapshot_ being as long as bones_, which FillBinding ensures.
void Animator::CaptureSnapshot() {
    SettleOwed();
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* t = bones_[i].Get();
        snapshot_[i] = t ? Pose{t->localPosition(), t->localRotation()} : Pose{};
    }
}

void Animator::Update() {
    if (states_.empty()) return;
    const Time& t = engine().time;
    float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
    Advance(dt);
}

// The rig is brought up to the last computed pose before others take it over. With ownsPose_
// cleared, a fade begun before the next WritePose starts from wherever the bones were left.
void Animator::OnDisable() {
    SettleOwed();
    ownsPose_ = false;
}

Animator::~Animator() {
    // Bones outliving their animator show what it last wrote; none may point at it.
    if (!owing_) return;
    for (Ref<Transform>& r : bones_)
        if (Transform* t = r.Get(); t && t->owedPose() == this) t->ForgetOwedPose();
}

// Needs at least one state, which Update checks. Zero, negative and NaN steps all count as frozen.
// Events come before transitions, so a parameter set by a handler already counts in this frame.
void Animator::Advance(float dt) {
    Prepare();
    if (!(dt > 0)) {
        // Frozen: only a state change asked for meanwhile shows.
        if (poseDirty_) WritePose();
        return;
    }
    const uint32_t generation = generation_;
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeSource_ >= 0) {
            // The outgoing state only supplies a pose from here on: its time moves, but its events
            // no longer fire and its laps are not counted.
            const AnimatorState& src = states_[static_cast<size_t>(fadeSource_)];
            if (src.clip && src.clip->length > 0 && src.speed > 0)
                fadeSourceTime_ = src.clip->ClipTime(fadeSourceTime_ + dt * src.speed);
        }
    }
    AdvanceCurrent(dt);
    // When a handler switched the animator off, nothing more is written, so the pose does not
    // overwrite what the handler did to the bones. When it only changed state, the transitions are
    // skipped and the new state's pose is written.
    if (!DispatchEvents(generation)) return;
    if (generation == generation_) EvaluateTransitions();
    // Ended before the write, so the last frame of a fade shows the incoming clip unblended.
    if (fading_ && fadeElapsed_ >= fadeDuration_) fading_ = false;
    WritePose();
}

// Moves time_ and queues the events passed on the way. On a 1 second loop at 0.9 with a step of
// 0.3, it collects after 0.9 up to 1.0, adds a lap, collects from 0 up to 0.2 and ends at 0.2.
void Animator::AdvanceCurrent(float dt) {
    previousNormalized_ = normalizedTime();
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    const float delta = dt * s.speed;
    const AnimationClip* c = s.clip;
    if (!(delta > 0) || !c || !(c->length > 0)) return;
    const ClipBinding& b = bindings_[static_cast<size_t>(BindingOf(current_))];
    const float length = c->length;
    // Used up by the first real step, so an event exactly at the starting time fires once and not
    // again in the next frame.
    bool inclusive = includeStart_;
    includeStart_ = false;
    float from = time_;
    float to = from + delta;
    if (!c->loop) {
        to = std::min(to, length);
        Collect(b, from, to, inclusive);
        time_ = to;
        return;
    }
    for (int wraps = 0; to >= length; ++wraps) {
        if (wraps == kMaxWrapsPerFrame) {
            // From 0 on a 0.5 second loop, a step of 10 plays 16 laps with events and leaves 2.0,
            // which adds the remaining 4 laps at once. Setting `from` to `to` makes the last
            // Collect find nothing.
            loops_ += static_cast<int>(std::floor(to / length));
            to = c->ClipTime(to);
            from = to;
            inclusive = false;
            break;
        }
        Collect(b, from, length, inclusive);
        to -= length;
        from = 0;
        inclusive = true;
        ++loops_;
    }
    Collect(b, from, to, inclusive);
    time_ = to;
}

// Takes events after `from` up to and including `to`. An event at 0.5 therefore fires in the step
// from 0.4 to 0.5 and not in the one from 0.5 to 0.6; `inclusive` adds the start point. The early
// break needs the events sorted.
void Animator::Collect(const ClipBinding& b, float from, float to, bool inclusive) {
    for (const ClipBinding::Event& e : b.events) {
        if (e.time > to) break;
        if (e.time > from || (inclusive && e.time >= from)) pendingEvents_.push_back(e.group);
    }
}

bool Animator::DispatchEvents(uint32_t generation) {
    if (pendingEvents_.empty()) return true;
    // While this is set, AddEventHandler leaves cleared slots in place, because erasing them would
    // shift the list being walked.
    dispatching_ = true;
    bool carryOn = true;
    for (size_t i = 0; i < pendingEvents_.size() && carryOn; ++i) {
        const size_t group = static_cast<size_t>(pendingEvents_[i]);
        // By index and through a shared copy: a handler may add or remove handlers.
        for (size_t h = 0; h < handlerGroups_[group].handlers.size(); ++h) {
            std::shared_ptr<std::function<void()>> fn = handlerGroups_[group].handlers[h].fn;
            if (!fn) continue;
            (*fn)();
            // A handler that ragdolls the body switches the animator off, one that plays another
            // state makes the rest of this state's events stale.
            if (!isActiveAndEnabled() || generation_ != generation) {
                carryOn = false;
                break;
            }
        }
    }
    // Events left over after an early stop are dropped, not carried to the next frame.
    pendingEvents_.clear();
    dispatching_ = false;
    return isActiveAndEnabled();
}

// Takes at most one transition. The first pass tries those from any state, the second those of the
// current state, each in the order they were added.
void Animator::EvaluateTransitions() {
    for (int pass = 0; pass < 2; ++pass) {
        for (const ResolvedTransition& t : transitions_) {
            if (pass == 0 ? t.from != -1 : t.from != current_) continue;
            const AnimatorTransition& d = transitionDescs_[static_cast<size_t>(t.desc)];
            if (t.from == -1 && t.to == current_ && !d.canTransitionToSelf) continue;
            if (d.hasExitTime && !ExitTimeReached(d.exitTime)) continue;
            if (!ConditionsHold(t)) continue;
            // Only the triggers tested by the transition being taken are used up; others stay set
            // for later.
            for (const ResolvedCondition& c : t.conditions) {
                Parameter& p = parameters_[static_cast<size_t>(c.parameter)];
                if (p.type == AnimatorParameterType::Trigger) p.value = 0;
            }
            // Must be followed by the return: Enter may resolve the transitions again and so clear
            // the list this loop is walking.
            Enter(t.to, d.offset, d.duration);
            return;
        }
    }
}

// For a loop with exit time 0.75, moving from 2.7 to 2.8 gives a last crossing of 2.75, which is
// past 2.7, so it counts. In the next frame, from 2.8 to 2.9, it is still 2.75 and does not.
bool Animator::ExitTimeReached(float exitTime) const {
    const float n = normalizedTime();
    const AnimationClip* c = states_[static_cast<size_t>(current_)].clip;
    if (!c || !c->loop || !(c->length > 0)) return n >= exitTime;
    if (n < exitTime) return false;
    // A loop reaches the exit time again on every lap: was one of them passed this frame?
    float lastCrossing = exitTime + std::floor(n - exitTime);
    return lastCrossing > previousNormalized_;
}

// All conditions must hold, so a transition without any passes at once, subject to its exit time.
bool Animator::ConditionsHold(const ResolvedTransition& t) const {
    for (const ResolvedCondition& c : t.conditions) {
        float v = parameters_[static_cast<size_t>(c.parameter)].value;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (v == 0) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v != 0) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// ---- pose ------------------------------------------------------------------------------------

void Animator::WriteAll(const PoseParams& p) {
    for (size_t i = 0; i < bindings_[static_cast<size_t>(p.target)].trackBone.size(); ++i) WriteTrack(p, i);
}

// A state without a clip leaves the bones alone. Otherwise the pose is written directly, or stored
// in owed_ as a time and blend weight that each owing bone evaluates later.
void Animator::WritePose() {
    poseDirty_ = false;
    ownsPose_ = true;
    PoseParams p;
    p.target = BindingOf(current_);
    if (p.target < 0) return;
    p.time = time_;
    p.fading = fading_;
    if (fading_) {
        p.source = fadeSource_ >= 0 ? BindingOf(fadeSource_) : -1;
        p.sourceTime = fadeSourceTime_;
        p.weight = math::Clamp01(fadeElapsed_ / fadeDuration_);
    }
    if (!engine().skipUnseenWork) {
        WriteAll(p);
        return;
    }
    // Bones still owed an older pose of the same clip take the newer one instead; the others are
    // owed it when nobody has read them since they last changed, and written now when somebody has.
    if (owing_ && owed_.target != p.target) SettleOwed();
    owing_ = true;
    owed_ = p;
    const ClipBinding& b = bindings_[static_cast<size_t>(p.target)];
    // When each bone of the clip already owes its pose, replacing owed_ has updated them all and
    // the walk can be skipped.
    if (owedBones_ == b.boneCount) return;
    for (size_t i = 0; i < b.trackBone.size(); ++i) {
        const int bone = b.trackBone[i];
        if (bone < 0) continue;
        Transform* t = bones_[static_cast<size_t>(bone)].Get();
        if (!t || t->owedPose() == this) continue;
        if (!t->owedPose() && t->changedSinceRead()) {
            t->OwePose(this, static_cast<int>(i));
            ++owedBones_;
        } else {
            WriteTrack(p, i);
        }
    }
}

// Settles a single bone and leaves the rest owed. The debt is cleared before WriteTrack touches
// the transform, and owedBones_ has to follow, or WritePose would wrongly skip its walk.
void Animator::SettlePose(const Transform& bone) {
    const int track = bone.owedTrack();
    const int i = bindings_[static_cast<size_t>(owed_.target)].trackBone[static_cast<size_t>(track)];
    bones_[static_cast<size_t>(i)]->ForgetOwedPose();
    --owedBones_;
    WriteTrack(owed_, static_cast<size_t>(track));
}

// Writes all that is still owed. Bones already settled or gone are passed over, as they no longer
// name this animator.
void Animator::SettleOwed() {
    if (!owing_) return;
    owing_ = false;
    owedBones_ = 0;
    const ClipBinding& b = bindings_[static_cast<size_t>(owed_.target)];
    for (size_t i = 0; i < b.trackBone.size(); ++i) {
        if (b.trackBone[i] < 0) continue;
        Transform* t = bones_[static_cast<size_t>(b.trackBone[i])].Get();
        if (!t || t->owedPose() != this) continue;
        t->ForgetOwedPose();
        WriteTrack(owed_, i);
    }
}

int Animator::owedBoneCount() const {
    int n = 0;
    for (const Ref<Transform>& r : bones_)
        if (const Transform* t = r.Get(); t && t->owedPose() == this) ++n;
    return n;
}

// One track of the pose: the clip's value, or during a fade the blend toward it from the
// outgoing state where that animates the bone, else from the rig as it was when the fade began.
// Bones the incoming clip does not animate are left where they are, as outside a fade.
void Animator::WriteTrack(const PoseParams& p, size_t i) {
    const ClipBinding& b = bindings_[static_cast<size_t>(p.target)];
    const int bone = b.trackBone[i];
    if (bone < 0) return;
    Transform* t = bones_[static_cast<size_t>(bone)].Get();
    if (!t) return;
    const BoneTrack& track = b.clip->tracks[i];
    if (!p.fading) {
        if (!track.positionKeys.empty())
            SetPositionIfChanged(*t, AnimationClip::Evaluate(track.positionKeys, p.time, b.positionHint[i]));
        if (!track.rotationKeys.empty())
            SetRotationIfChanged(*t, AnimationClip::Evaluate(track.rotationKeys, p.time, b.rotationHint[i]));
        return;
    }
    Pose from = snapshot_[static_cast<size_t>(bone)];
    if (p.source >= 0) {
        const ClipBinding& sb = bindings_[static_cast<size_t>(p.source)];
        // boneTrack has the length bones_ had when that clip was bound. Bones found later for
        // other clips lie beyond its end and count as not animated by it.
        const int j = static_cast<size_t>(bone) < sb.boneTrack.size() ? sb.boneTrack[static_cast<size_t>(bone)] : -1;
        if (j >= 0) {
            const BoneTrack& st = sb.clip->tracks[static_cast<size_t>(j)];
            if (!st.positionKeys.empty())
                from.position = AnimationClip::Evaluate(st.positionKeys, p.sourceTime, sb.positionHint[static_cast<size_t>(j)]);
            if (!st.rotationKeys.empty())
                from.rotation = AnimationClip::Evaluate(st.rotationKeys, p.sourceTime, sb.rotationHint[static_cast<size_t>(j)]);
        }
    }
    if (!track.positionKeys.empty()) {
        Vec3 to = AnimationClip::Evaluate(track.positionKeys, p.time, b.positionHint[i]);
        // With 2 in the outgoing pose, 6 in the clip and a weight of 0.25, the result is 3.
        SetPositionIfChanged(*t, from.position + (to - from.position) * p.weight);
    }
    if (!track.rotationKeys.empty())
        SetRotationIfChanged(
            *t, AnimationClip::Slerp(from.rotation, AnimationClip::Evaluate(track.rotationKeys, p.time, b.rotationHint[i]),
                                     p.weight));
}

// Poses the rig from any clip without moving the current state's time. Older owed poses are
// settled first so that they cannot land on top of the sample later.
void Animator::Sample(const AnimationClip& clip, float time) {
    SettleOwed();
    Prepare();
    PoseParams p;
    p.target = BindClip(&clip);
    p.time = clip.ClipTime(time);
    WriteAll(p);
    ownsPose_ = false;
}

// ---- parameters ------------------------------------------------------------------------------

void Animator::ReportOnce(std::string_view key, LogLevel level, const std::string& line) const {
    // Game code sets parameters every frame; one line per mistake is enough.
    for (const std::string& r : reported_)
        if (r == key) return;
    reported_.emplace_back(key);
    Log::Write(level, line);
}

// The id is the position in parameters_, so callers may look it up once and use the overloads that
// take an id.
int Animator::ParameterId(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// A missing name and a wrong type share one report key, so each name is logged once at most. The
// caller gets null in both cases.
const Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                                   const char* action) const {
    const int i = ParameterId(name);
    if (i < 0) {
        ReportOnce(std::string("param:") + std::string(name), LogLevel::Warning,
                   "Animator on '" + gameObject->name + "': no parameter named '" + std::string(name) +
                       "' to " + action);
        return nullptr;
    }
    const Parameter& p = parameters_[static_cast<size_t>(i)];
    if (p.type != type) {
        ReportOnce(std::string("param:") + std::string(name), LogLevel::Warning,
                   "Animator on '" + gameObject->name + "': parameter '" + p.name + "' is a " +
                       TypeName(p.type) + ", not a " + TypeName(type));
        return nullptr;
    }
    return &p;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                             const char* action) {
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type, action));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "set"))
        p->value = value ? 1.0f : 0.0f;
}

// Unlike the overload by name, a bad id or a parameter of another type is ignored without a log
// line. The other setters by id do the same.
void Animator::SetBool(int id, bool value) {
    if (id < 0 || id >= static_cast<int>(parameters_.size())) return;
    Parameter& p = parameters_[static_cast<size_t>(id)];
    if (p.type == AnimatorParameterType::Bool) p.value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "read");
    return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Float, "set")) p->value = value;
}

void Animator::SetFloat(int id, float value) {
    if (id < 0 || id >= static_cast<int>(parameters_.size())) return;
    Parameter& p = parameters_[static_cast<size_t>(id)];
    if (p.type == AnimatorParameterType::Float) p.value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Float, "read");
    return p ? p->value : 0.0f;
}

// The trigger stays set until a transition that tests it is taken or ResetTrigger clears it;
// reading it does not use it up.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "set")) p->value = 1;
}

void Animator::SetTrigger(int id) {
    if (id < 0 || id >= static_cast<int>(parameters_.size())) return;
    Parameter& p = parameters_[static_cast<size_t>(id)];
    if (p.type == AnimatorParameterType::Trigger) p.value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "reset")) p->value = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "read");
    return p && p->value != 0;
}

// ---- events ----------------------------------------------------------------------------------

int Animator::AddEventHandler(std::string eventName, std::function<void()> handler) {
    HandlerGroup& g = handlerGroups_[static_cast<size_t>(GroupIndex(eventName))];
    if (!dispatching_) std::erase_if(g.handlers, [](const Handler& h) { return !h.fn; });
    const int id = nextHandlerId_++;
    g.handlers.push_back(Handler{id, std::make_shared<std::function<void()>>(std::move(handler))});
    return id;
}

void Animator::RemoveEventHandler(int id) {
    // Cleared in place, not erased, so a dispatch walking the list by index stays in step.
    for (HandlerGroup& g : handlerGroups_)
        for (Handler& h : g.handlers)
            if (h.id == id) {
                // Drops only this reference; a dispatch that is calling the handler holds its own
                // copy, so a handler may remove itself.
                h.fn.reset();
                h.id = 0;
                return;
            }
}

}  // namespace engine
