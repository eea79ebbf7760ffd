/*
 * Plays the states of a controller on a hierarchy of transforms. SetController resets the
 * parameters, binds curve paths to transforms and enters the default state. Each Advance then
 * checks transitions, moves the playback time, writes the pose and raises the events passed. Two
 * playbacks exist during a cross-fade, current_ coming in and previous_ going out. Parameter
 * values, curve maps and playbacks refer to the controller by index, so they have to be renewed
 * together when it changes.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Bit n stands for the ClipProperty of value n: RotationY is 4, so its bit is 0x010, which lies
// inside 0x038.
constexpr uint16_t kPositionBits = 0x007;
constexpr uint16_t kRotationBits = 0x038;
constexpr uint16_t kScaleBits = 0x1c0;
// Safety net against a tiny clip length and a long frame.
constexpr int kMaxLoopsPerAdvance = 64;
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::OnEnable() {
    AnimationSystem::Get().Add(this);
}

// Find rather than Get, so that disabling does not create the system when it is already gone.
void Animator::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(this);
}

// ---------------------------------------------------------------------------------------------------------------
// Controller and binding

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Both playbacks are dropped first because their state indices belong to the old controller.
    // Parameters and bindings must be ready before the default state is entered. A null controller
    // leaves nothing playing, and Advance returns early.
    controller_ = std::move(controller);
    current_ = {};
    previous_ = {};
    fading_ = false;
    ResetParameters();
    Rebind();
    if (controller_) {
        int start = controller_->GetDefaultStateIndex();
        if (start >= 0) Enter(start, 0, 0);
    }
}

// Keeps values_ parallel to the controller's parameter list, so one index from FindParameter
// serves both.
void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->GetParameters())
        values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
}

// Resolves each distinct path once. Two states that animate "Body/Arm" share one entry in
// targets_, which lets a cross-fade blend them on the same transform. If there is no transform
// yet, bound_ stays false and Advance tries again.
void Animator::Rebind() {
    bound_ = false;
    targets_.clear();
    targetPaths_.clear();
    curveTargets_.clear();
    Transform* root = GetTransform();
    if (!controller_ || !root) return;
    for (const AnimatorState& state : controller_->GetStates()) {
        // Added before the clip check, so a state without a clip gets an empty map and the maps
        // stay indexed by state.
        std::vector<int>& map = curveTargets_.emplace_back();
        if (!state.clip) continue;
        for (const ClipCurve& curve : state.clip->GetCurves()) {
            auto found = std::find(targetPaths_.begin(), targetPaths_.end(), curve.path);
            if (found == targetPaths_.end()) {
                targetPaths_.push_back(curve.path);
                targets_.emplace_back(root->Find(curve.path));
                map.push_back(int(targetPaths_.size() - 1));
            } else {
                map.push_back(int(found - targetPaths_.begin()));
            }
        }
    }
    bound_ = true;
}

// ---------------------------------------------------------------------------------------------------------------
// Parameters

void Animator::Warn(const std::string& what, const std::string& name) const {
    // The same message about the same name is logged once per animator, so a call repeated every
    // frame does not flood the log.
    const std::string key = what + "\n" + name;
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    const std::string owner = GetGameObject() ? GetGameObject()->GetName() : std::string();
    Debug::LogWarning("Animator on '" + owner + "': " + what + " '" + name + "'.", this);
}

// Gives the index shared by the controller's list and values_, or -1 after a warning. On -1 the
// setters do nothing and the getters return 0 or false.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        Warn("there is no parameter", name);
        return -1;
    }
    if (controller_->GetParameters()[size_t(index)].type != type) {
        Warn("wrong type for the parameter", name);
        return -1;
    }
    return index;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float);
    if (i >= 0) values_[size_t(i)].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[size_t(i)].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    int i = Parameter(name, AnimatorParameterType::Int);
    if (i >= 0) values_[size_t(i)].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[size_t(i)].i : 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[size_t(i)].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[size_t(i)].b;
}
// Stored in the same field as a bool, but it stays set until a transition uses it or ResetTrigger
// clears it.
void Animator::SetTrigger(const std::string& name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[size_t(i)].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    int i = Parameter(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[size_t(i)].b = false;
}
// Checks the name without regard to type and logs no warning, which makes it fit for probing.
bool Animator::HasParameter(const std::string& name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------------------------------------------------------
// States

void Animator::Enter(int state, float time, float fade) {
    // A fade needs a state to fade from; without one, or with a duration of 0 or less, the new
    // state takes over at once. Starting a fade during another one makes the incoming state the
    // outgoing one and drops the older.
    if (fade > 0 && current_.state >= 0) {
        previous_ = current_;
        fading_ = true;
        fadeElapsed_ = 0;
        fadeDuration_ = fade;
    } else {
        fading_ = false;
    }
    current_ = Playback{state, std::max(0.0f, time)};
    // Tells the next Advance to include events at the exact start time.
    entered_ = true;
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Warn("there is no state", stateName);
        return;
    }
    const auto& clip = controller_->GetStates()[size_t(state)].clip;
    // normalizedTime is a fraction of the clip: 0.5 of a 1.2 second clip starts at 0.6 seconds.
    // The pose is written by the next Advance.
    Enter(state, clip ? normalizedTime * clip->GetLength() : 0, 0);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    const int state = controller_ ? controller_->FindState(stateName) : -1;
    if (state < 0) {
        Warn("there is no state", stateName);
        return;
    }
    Enter(state, 0, seconds);
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string none;
    if (!controller_ || current_.state < 0) return none;
    return controller_->GetStates()[size_t(current_.state)].name;
}

// Not wrapped, so it counts playbacks: 3 seconds into a 1.2 second clip gives 2.5. Without a clip,
// or with one of length 0, it stays 0.
float Animator::GetCurrentNormalizedTime() const {
    if (!controller_ || current_.state < 0) return 0;
    const auto& clip = controller_->GetStates()[size_t(current_.state)].clip;
    const float length = clip ? clip->GetLength() : 0;
    return length > 0 ? current_.time / length : 0;
}

float Animator::GetClipLength(const std::string& clipName) const {
    return controller_ ? controller_->GetClipLength(clipName) : 0.0f;
}

// The state's own speed, multiplied by a float parameter if one is named and found. Advance treats
// a negative result as 0.
float Animator::StateSpeed(int state) const {
    const AnimatorState& s = controller_->GetStates()[size_t(state)];
    float speed = s.speed;
    if (!s.speedParameter.empty()) {
        int p = controller_->FindParameter(s.speedParameter);
        if (p >= 0) speed *= values_[size_t(p)].f;
    }
    return speed;
}

// The conditions must hold together, and an empty list holds. A condition on an unknown parameter
// fails the transition, which the trigger loop in CheckTransitions relies on when it uses the
// index unchecked.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int p = controller_->FindParameter(c.parameter);
        if (p < 0) return false;
        const Value& v = values_[size_t(p)];
        const bool isInt = controller_->GetParameters()[size_t(p)].type == AnimatorParameterType::Int;
        // Integers are compared as floats because the threshold is one for both types.
        const float number = isInt ? float(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::CheckTransitions() {
    // No transition is taken during a fade; triggers set meanwhile stay set and are looked at once
    // it ends.
    if (fading_) return;
    const auto& transitions = controller_->GetTransitions();
    for (const AnimatorTransition& t : transitions) {
        const int to = controller_->FindState(t.to);
        if (to < 0) continue;
        // An empty from matches whatever state is playing. Re-entering the playing state must be
        // allowed explicitly, or a lasting condition would restart it again and again.
        if (t.from.empty()) {
            if (to == current_.state && !t.canTransitionToSelf) continue;
        } else if (controller_->FindState(t.from) != current_.state) {
            continue;
        }
        // With neither an exit time nor a condition there is nothing to wait for, so such a
        // transition is not taken automatically.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (t.hasExitTime && GetCurrentNormalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are cleared once the transition is certain, so one whose other conditions
        // failed keeps its trigger for later.
        for (const AnimatorCondition& c : t.conditions) {
            const int p = controller_->FindParameter(c.parameter);
            if (controller_->GetParameters()[size_t(p)].type == AnimatorParameterType::Trigger)
                values_[size_t(p)].b = false;
        }
        // The first match in the controller's order wins, and at most one transition is taken per
        // call.
        Enter(to, 0, t.duration);
        return;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Frame

void Animator::Advance(float dt) {
    if (!controller_ || current_.state < 0) return;
    if (!bound_) Rebind();
    dt = std::max(0.0f, dt * speed_);
    // Before the time moves, so a state entered here already advances by this frame's dt, and its
    // event range starts at its own entry time.
    CheckTransitions();
    const float eventsFrom = current_.time;
    const bool fromStart = entered_;
    entered_ = false;
    current_.time += dt * std::max(0.0f, StateSpeed(current_.state));
    float weight = 1;
    if (fading_) {
        // The outgoing state keeps moving while it fades. With a 0.2 second fade, 0.05 seconds in,
        // the incoming state's weight is 0.25.
        previous_.time += dt * std::max(0.0f, StateSpeed(previous_.state));
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_)
            fading_ = false;
        else
            weight = fadeElapsed_ / fadeDuration_;
    }
    // Written before the events are raised, so handlers see this frame's pose. Events come last
    // because a handler may replace the controller or destroy the animator.
    WritePose(weight);
    // Events of the state entered this advance include those at its very start.
    RaiseEvents(fromStart ? std::nextafter(eventsFrom, -1.0f) : eventsFrom, current_.time);
}

void Animator::Sample(const Playback& playback, std::vector<Channels>& out) const {
    const auto& state = controller_->GetStates()[size_t(playback.state)];
    if (!state.clip) return;
    const AnimationClip& clip = *state.clip;
    const float length = clip.GetLength();
    float t = playback.time;
    // A looping clip wraps: 3 seconds into 1.2 gives 0.6. Otherwise the time stops at the length,
    // which holds the last pose.
    if (clip.IsLooping() && length > 0)
        t = std::fmod(t, length);
    else
        t = std::min(t, length);
    const auto& curves = clip.GetCurves();
    const auto& map = curveTargets_[size_t(playback.state)];
    // The map dates from the last Rebind, so the second bound leaves out curves added to the clip
    // since then.
    for (size_t i = 0; i < curves.size() && i < map.size(); ++i) {
        Channels& c = out[size_t(map[i])];
        const int property = int(curves[i].property);
        c.v[property] = curves[i].curve.Evaluate(t);
        c.mask = uint16_t(c.mask | (1u << property));
    }
}

void Animator::WritePose(float weight) {
    const size_t n = targets_.size();
    // Cleared for each pose. Outside a fade from_ keeps empty masks and adds nothing to the union
    // below.
    to_.assign(n, Channels{});
    from_.assign(n, Channels{});
    Sample(current_, to_);
    if (fading_) Sample(previous_, from_);
    for (size_t i = 0; i < n; ++i) {
        const uint16_t mask = uint16_t(to_[i].mask | from_[i].mask);
        if (!mask) continue;
        Transform* t = targets_[i].Get();
        // The path was not found or its object is gone; the other targets are still posed.
        if (!t) continue;
        const Vector3 position = t->GetLocalPosition();
        const Vector3 scale = t->GetLocalScale();
        const Quaternion rotation = t->GetLocalRotation();
        const Vector3 euler = (mask & kRotationBits) ? t->GetLocalEulerAngles() : Vector3{};
        // A state's pose of this target: its animated channels over the target's current values.
        auto compose = [&](const Channels& c, Vector3& p, Quaternion& q, Vector3& s) {
            p = position;
            s = scale;
            q = rotation;
            Vector3 e = euler;
            for (int k = 0; k < 3; ++k) {
                if (c.mask & (1u << k)) p[k] = c.v[k];
                if (c.mask & (1u << (3 + k))) e[k] = c.v[3 + k];
                if (c.mask & (1u << (6 + k))) s[k] = c.v[6 + k];
            }
            // Rebuilt from angles only when this state animates rotation; otherwise the quaternion
            // read above is used as it is.
            if (c.mask & kRotationBits) q = Quaternion::Euler(e);
        };
        Vector3 p, s;
        Quaternion q;
        compose(to_[i], p, q, s);
        if (fading_) {
            Vector3 p0, s0;
            Quaternion q0;
            compose(from_[i], p0, q0, s0);
            // The weight runs from the outgoing pose to the incoming one, so 0.25 is still three
            // quarters outgoing. A channel that one state lacks blends with the target's current
            // value.
            p = Vector3::LerpUnclamped(p0, p, weight);
            s = Vector3::LerpUnclamped(s0, s, weight);
            q = Quaternion::Slerp(q0, q, weight);
        }
        // Groups that no curve drives are not written, so other code can move them freely. Within
        // a written group, axes without a curve get back the value just read.
        if (mask & kPositionBits) t->SetLocalPosition(p);
        if (mask & kRotationBits) t->SetLocalRotation(q);
        if (mask & kScaleBits) t->SetLocalScale(s);
    }
}

void Animator::RaiseEvents(float from, float to) {
    const auto& state = controller_->GetStates()[size_t(current_.state)];
    // Events come from the current state alone; a state that is fading out raises none.
    if (!state.clip || state.clip->GetEvents().empty() || !onAnimationEvent_.HasHandlers()) return;
    // Handlers may swap the controller or destroy this animator: keep the clip, watch ourselves.
    const std::shared_ptr<const AnimationClip> clip = state.clip;
    // Turns null if a handler destroys this animator, so it has to be tested before any member is
    // read after a call.
    const Ref<Animator> self(this);
    const int playing = current_.state;
    const AnimatorController* running = controller_.get();
    const float length = clip->GetLength();
    const bool loops = clip->IsLooping() && length > 0;
    // On entry at 0 the range starts just below 0, and without the clamp the floor would give loop
    // -1.
    const int firstLoop = loops ? int(std::floor(std::max(from, 0.0f) / length)) : 0;
    // For a 1.2 second clip going from 1.1 to 1.3 this visits loops 0 and 1: an event at 1.15
    // fires in the first, and one at 0.05 fires in the second, at 1.25.
    const int lastLoop = loops ? std::min(int(std::floor(to / length)), firstLoop + kMaxLoopsPerAdvance) : 0;
    for (int k = firstLoop; k <= lastLoop; ++k)
        for (const AnimationEvent& e : clip->GetEvents()) {
            if (!loops && e.time > length) continue;
            const float at = e.time + float(k) * length;
            // The start is excluded and the end included, so consecutive advances meet without
            // raising an event twice.
            if (at <= from || at > to) continue;
            onAnimationEvent_.Invoke(e);
            // The remaining events belong to a playback that a handler has just ended, so they are
            // dropped.
            if (!self || current_.state != playing || controller_.get() != running) return;
        }
}

}  // namespace engine
