#pragma once
// The state machine an Animator runs: parameters with defaults, named states playing clips, and transitions
// between states on parameter conditions (optionally after an exit time) with a cross-fade. Shared by every
// animator that uses it; content reads it from JSON:
//
//     {"name": "Monster",
//      "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "IsGrounded", "type": "bool", "default": true},
//                     {"name": "MaxSpeedPercentage", "type": "float"}],
//      "clips": [ <clips in the AnimationClip format> ],
//      "states": [{"name": "Run", "clip": "Run", "speed": 1, "speedParameter": "MaxSpeedPercentage"},
//                 {"name": "Jump Attack", "clip": "Jump Attack"}],
//      "defaultState": "Run",
//      "transitions": [{"to": "Jump Attack", "duration": 0.1, "conditions": [{"parameter": "Attack", "mode": "if"}]},
//                      {"from": "Jump Attack", "to": "Run", "exitTime": 1, "duration": 0.2}]}
//
// A transition without "from" leaves any state; condition modes are "if", "ifNot" (bools and triggers),
// "greater", "less", "equals", "notEqual" (numbers, with "threshold"). The default state is the first one unless
// named. Clips not given inline are asked of the resolver by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/data/Json.h"

namespace engine {

/// Kind of an animator parameter.
enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

/// A parameter and its value when an animator starts.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// How a condition tests its parameter.
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

/// One test of a transition.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;  ///< for the number modes
};

/// A way from one state (or any state) to another.
struct AnimatorTransition {
    std::string from;  ///< empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  ///< all must hold; triggers among them are used up
    float duration = 0;                         ///< cross-fade seconds
    bool hasExitTime = false;                   ///< only once the state played to `exitTime`
    float exitTime = 1;                         ///< in plays of the state's clip (1 = the end of the first)
    bool canTransitionToSelf = false;           ///< any-state transitions only: may restart the current state
};

/// A named state and what it plays.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< may be empty: the state holds the pose
    float speed = 1;
    std::string speedParameter;  ///< a float parameter that multiplies the speed, when set
};

class AnimatorController {
public:
    /// A resolver finds a clip by name (content loading); null when there is none.
    using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;

    AnimatorController() = default;
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    ///@name Building
    /// The controller's name (for messages).
    const std::string& GetName() const { return name_; }
    /// Adds a parameter with its default value.
    void AddParameter(AnimatorParameter parameter) { parameters_.push_back(std::move(parameter)); }
    /// Adds a state; the first one added is the default unless SetDefaultState names another.
    void AddState(AnimatorState state) { states_.push_back(std::move(state)); }
    /// Adds a transition; transitions are tested in the order added, the first that holds is taken.
    void AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }
    /// The state entered first; the first state when empty.
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }

    ///@name Reading
    /// Parameters, states and transitions in the order added.
    const std::vector<AnimatorParameter>& GetParameters() const { return parameters_; }
    const std::vector<AnimatorState>& GetStates() const { return states_; }
    const std::vector<AnimatorTransition>& GetTransitions() const { return transitions_; }
    /// Index of the parameter or state with this name, or -1.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;
    /// Index of the default state, or -1 without states.
    int GetDefaultStateIndex() const;
    /// Length in seconds of the first clip of the states with this name, or 0 when no state plays one.
    float GetClipLength(const std::string& clipName) const;

    ///@name Content
    /// Reads a controller in the content format; throws JsonError naming what is wrong.
    static AnimatorController FromJson(const Json& json, const ClipResolver& resolver = {});

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
};

}  // namespace engine
