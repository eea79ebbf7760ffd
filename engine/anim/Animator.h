#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, runs the state machine, cross-fades
// between states, writes the clips' local poses to the object and its descendants, and raises the clips' events.
//
// Animators advance in the frame's animation phase (after Update, before LateUpdate), on scaled time unless set
// to unscaled; a disabled animator or one on an inactive object does not advance. Two-bone IK and multi-parent
// constraints are solved right after all animators.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Transform;

/// Which time an animator follows.
enum class AnimatorUpdateMode : uint8_t {
    Normal,        ///< scaled game time: stops when the time scale is 0
    UnscaledTime,  ///< real time: keeps playing while the time scale is 0
};

class Animator : public Component {
public:
    /// An animator without a controller (it does nothing until given one).
    Animator();
    ~Animator() override;

    ///@name Controller
    /// Sets the state machine; parameters go back to their defaults and the default state starts.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The state machine, or null.
    const AnimatorController* GetController() const { return controller_.get(); }
    /// Finds the animated objects again by their paths (after the hierarchy changed).
    void Rebind();

    ///@name Parameters (an unknown name or a wrong type is ignored and reads as 0, with one warning per name)
    /// Sets or reads a float parameter.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    /// Sets or reads an int parameter.
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    /// Sets or reads a bool parameter.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    /// Sets a trigger: it stays set until a transition uses it or ResetTrigger clears it.
    void SetTrigger(const std::string& name);
    /// Clears a trigger that no transition used.
    void ResetTrigger(const std::string& name);
    /// True when the controller has a parameter of this name.
    bool HasParameter(const std::string& name) const;

    ///@name States
    /// Switches to the state at once, `normalizedTime` plays into its clip (a warning when there is none).
    void Play(const std::string& stateName, float normalizedTime = 0);
    /// Blends from the current pose into the state over `seconds`.
    void CrossFade(const std::string& stateName, float seconds);
    /// Name of the state playing (the one faded into during a cross-fade); empty without one.
    const std::string& GetCurrentStateName() const;
    /// True when the state playing (or faded into) has this name.
    bool IsInState(const std::string& stateName) const { return GetCurrentStateName() == stateName; }
    /// Plays of the current state's clip so far (1 = the end of the first play); 0 without a clip.
    float GetCurrentNormalizedTime() const;
    /// True during a cross-fade.
    bool IsInTransition() const { return fading_; }

    ///@name Timing
    /// Multiplies the playback speed of every state.
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    /// Scaled or unscaled time.
    AnimatorUpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    /// Length in seconds of the controller's clip with this name, or 0 when it has none.
    float GetClipLength(const std::string& clipName) const;

    ///@name Events
    /// Raised for each clip event the current state's playback passes, after the frame's pose is written.
    Event<const AnimationEvent&>& onAnimationEvent() { return onAnimationEvent_; }

    ///@name Frame (called by the animation system)
    /// Runs the state machine for `dt` seconds and writes the pose.
    void Advance(float dt);
    /// Joins the animation phase while enabled and active.
    void OnEnable() override;
    /// Leaves the animation phase (the pose and the state are kept).
    void OnDisable() override;

private:
    struct Playback {
        int state = -1;
        float time = 0;  // seconds into the state's clip, loops included
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    /// Channels one state writes to one target this frame.
    struct Channels {
        float v[9] = {};
        uint16_t mask = 0;
    };

    int Parameter(const std::string& name, AnimatorParameterType type) const;
    void Warn(const std::string& what, const std::string& name) const;
    void ResetParameters();
    void Enter(int state, float time, float fade);
    void CheckTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    float StateSpeed(int state) const;
    void Sample(const Playback& playback, std::vector<Channels>& out) const;
    void WritePose(float weight);
    void RaiseEvents(float from, float to);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<int>> curveTargets_;  // per state, per curve of its clip: index into targets_
    std::vector<Ref<Transform>> targets_;
    std::vector<std::string> targetPaths_;
    std::vector<Channels> from_, to_;
    Playback current_, previous_;
    float fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fading_ = false;
    bool entered_ = false;  // the current state started since the last advance: events at its start fire
    bool bound_ = false;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    mutable std::vector<std::string> warned_;
    Event<const AnimationEvent&> onAnimationEvent_;
};

}  // namespace engine
