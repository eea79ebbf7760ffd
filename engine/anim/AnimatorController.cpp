/*
 * Finds parameters, states and clips by name, and builds a controller from JSON. FromJson reads
 * parameters first, then clips, states, the default state and transitions, because later sections
 * name entries of earlier ones and are checked against what was added so far. A problem found by
 * these checks throws a JsonError, so the caller gets either a complete controller or none.
 */
#include "engine/anim/AnimatorController.h"

#include <map>

namespace engine {

// Nothing keeps names unique: of two parameters with one name the first added is found. FindState
// works the same way.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

// A default name that matches no state falls back to index 0. This matters for controllers built
// in code, since SetDefaultState does not check the name; FromJson rejects such a name itself.
int AnimatorController::GetDefaultStateIndex() const {
    if (states_.empty()) return -1;
    int named = defaultState_.empty() ? -1 : FindState(defaultState_);
    return named >= 0 ? named : 0;
}

// Searches the clips the states hold, so an inline clip that no state plays reads as 0.
float AnimatorController::GetClipLength(const std::string& clipName) const {
    for (const AnimatorState& s : states_)
        if (s.clip && s.clip->GetName() == clipName) return s.clip->GetLength();
    return 0;
}

namespace {

// Being noreturn, it can stand as a bare guard: callers go on to use the iterator or value they
// just tested.
[[noreturn]] void Fail(const std::string& controller, const std::string& what) {
    throw JsonError("Animator controller '" + controller + "': " + what);
}

// A missing key and a value that is not a string give the same message; an empty string passes.
std::string Text(const Json& json, const char* key, const std::string& controller, const std::string& where) {
    if (!json.contains(key) || !json[key].is_string()) Fail(controller, where + " has no " + key);
    return json[key].get<std::string>();
}

// Only a missing key takes the fallback; a key holding something other than a number is an error,
// not a silent default.
float Number(const Json& json, const char* key, float fallback, const std::string& controller,
             const std::string& where) {
    if (!json.contains(key)) return fallback;
    if (!json[key].is_number()) Fail(controller, where + " " + key + " is not a number");
    return json[key].get<float>();
}

}  // namespace

AnimatorController AnimatorController::FromJson(const Json& json, const ClipResolver& resolver) {
    if (!json.is_object()) throw JsonError("Animator controller: not a JSON object");
    AnimatorController c(json.value("name", std::string()));
    const std::string& name = c.name_;

    static const std::map<std::string, AnimatorParameterType> kTypes = {
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger},
    };
    for (const Json& p : json.value("parameters", Json::array())) {
        AnimatorParameter parameter;
        parameter.name = Text(p, "name", name, "a parameter");
        const std::string where = "parameter '" + parameter.name + "'";
        auto type = kTypes.find(p.value("type", std::string("float")));
        if (type == kTypes.end()) Fail(name, where + " has an unknown type");
        parameter.type = type->second;
        if (p.contains("default")) {
            const Json& d = p["default"];
            if (parameter.type == AnimatorParameterType::Bool) {
                if (!d.is_boolean()) Fail(name, where + " default is not true or false");
                parameter.defaultBool = d.get<bool>();
            } else if (parameter.type != AnimatorParameterType::Trigger) {
                if (!d.is_number()) Fail(name, where + " default is not a number");
                parameter.defaultFloat = d.get<float>();
                // Read as double so that large whole numbers survive: 16777217 would become
                // 16777216 through float. A fraction is cut off, so a default of 2.7 gives 2 here.
                parameter.defaultInt = int(d.get<double>());
            }
        }
        c.AddParameter(std::move(parameter));
    }

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    for (const Json& clip : json.value("clips", Json::array())) {
        auto loaded = std::make_shared<const AnimationClip>(AnimationClip::FromJson(clip));
        // A later inline clip with the same name replaces the earlier one.
        clips[loaded->GetName()] = loaded;
    }
    for (const Json& s : json.value("states", Json::array())) {
        AnimatorState state;
        state.name = Text(s, "name", name, "a state");
        const std::string where = "state '" + state.name + "'";
        if (s.contains("clip")) {
            const std::string clipName = Text(s, "clip", name, where);
            // Inline clips win over the resolver. With neither, or when the resolver returns null,
            // the clip stays empty and the check below fails; a state without a clip key skips all
            // this.
            auto found = clips.find(clipName);
            if (found != clips.end())
                state.clip = found->second;
            else if (resolver)
                state.clip = resolver(clipName);
            if (!state.clip) Fail(name, where + " plays the clip '" + clipName + "', which is not there");
        }
        state.speed = Number(s, "speed", 1, name, where);
        state.speedParameter = s.value("speedParameter", std::string());
        c.AddState(std::move(state));
    }
    c.defaultState_ = json.value("defaultState", std::string());
    if (!c.defaultState_.empty() && c.FindState(c.defaultState_) < 0)
        Fail(name, "the default state '" + c.defaultState_ + "' is not there");

    static const std::map<std::string, AnimatorConditionMode> kModes = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
    };
    for (const Json& t : json.value("transitions", Json::array())) {
        AnimatorTransition transition;
        // A missing key and an empty string both mean any state, so only a given name is looked up
        // below.
        transition.from = t.value("from", std::string());
        transition.to = Text(t, "to", name, "a transition");
        const std::string where = "transition to '" + transition.to + "'";
        if (c.FindState(transition.to) < 0) Fail(name, where + ": no such state");
        if (!transition.from.empty() && c.FindState(transition.from) < 0)
            Fail(name, where + " from '" + transition.from + "': no such state");
        transition.duration = Number(t, "duration", 0, name, where);
        // The presence of the key turns the exit time on, so an exitTime of 0 is not the same as
        // none.
        if (t.contains("exitTime")) {
            transition.hasExitTime = true;
            transition.exitTime = Number(t, "exitTime", 1, name, where);
        }
        transition.canTransitionToSelf = t.value("canTransitionToSelf", false);
        for (const Json& cond : t.value("conditions", Json::array())) {
            AnimatorCondition condition;
            condition.parameter = Text(cond, "parameter", name, where + " condition");
            if (c.FindParameter(condition.parameter) < 0)
                Fail(name, where + " tests '" + condition.parameter + "', which is not a parameter");
            auto mode = kModes.find(cond.value("mode", std::string("if")));
            if (mode == kModes.end()) Fail(name, where + " has an unknown condition mode");
            condition.mode = mode->second;
            condition.threshold = Number(cond, "threshold", 0, name, where + " condition");
            transition.conditions.push_back(std::move(condition));
        }
        c.AddTransition(std::move(transition));
    }
    return c;
}

}  // namespace engine
