#pragma once
// An event that content can wire (a button's click to a component's method) and code can subscribe to.
//
// In a file a SceneEvent field is a list of calls:
//     "onClick": [{"target": 12, "method": "GoToWorld", "arg": 3},
//                 {"target": "popup", "method": "SetActive", "arg": false}]
// "target" is the local id of a component, or of an object: then "SetActive" is the object's own, and any other
// method is looked up on its components in order. "arg" is the method's one argument; a call without "arg" to a
// method that takes one passes the event's own argument (a slider's value). Wired calls run first, in order, then
// the listeners added in code; a call whose target is gone is skipped.
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/CallArgument.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"

namespace engine {

class CloneMap;
struct MethodInfo;
class SerializedType;

/// The wired calls of a SceneEvent, independent of its argument types.
class SceneEventBase {
public:
    explicit SceneEventBase(CallArgumentKind eventArgument) : eventArgument_(eventArgument) {}

    ///@name Wired calls
    /// Number of calls wired in content (or with AddPersistentCall).
    int GetPersistentEventCount() const { return int(calls_.size()); }
    /// Method name of wired call `index`.
    const std::string& GetPersistentMethodName(int index) const { return calls_.at(size_t(index)).methodName; }
    /// Target of wired call `index` (null once it is gone).
    Object* GetPersistentTarget(int index) const { return calls_.at(size_t(index)).target.Get(); }
    /// Wires `method` of `target` (a component or an object) with a fixed argument, or with the event's own when
    /// `argument` is None and the method takes one. False, with `error` filled, when it cannot be wired.
    bool AddPersistentCall(Object* target, const std::string& method, CallArgument argument, std::string& error);
    /// Removes every wired call.
    void RemovePersistentCalls() { calls_.clear(); }

    ///@name Content
    static constexpr bool kFieldHasReferences = true;
    /// Reads a list of calls; a call that cannot be wired is skipped and reported.
    bool ReadField(const Json& json, FieldReader& reader);
    /// Copies wired into a copied hierarchy call the copies of their targets.
    void RemapField(const CloneMap& map);

protected:
    /// Runs the wired calls; `eventArgument` is the event's own argument (None without one).
    void InvokePersistent(const CallArgument& eventArgument) const;

private:
    enum class Builtin { None, SetActive, SetEnabled };
    struct Call {
        Ref<Object> target;
        std::string methodName;
        const SerializedType* type = nullptr;  // the target's registered type
        const MethodInfo* method = nullptr;    // one of its methods
        Builtin builtin = Builtin::None;
        CallArgumentKind parameter = CallArgumentKind::None;
        CallArgument argument;
        bool passEventArgument = false;
    };
    bool Resolve(Object* target, const std::string& method, Call& call, std::string& error) const;

    CallArgumentKind eventArgument_;
    std::vector<Call> calls_;
};

/// A wirable event with no argument or one (bool, int, float, std::string, Vector2).
template <class... Args>
class SceneEvent : public SceneEventBase {
    static_assert(sizeof...(Args) <= 1, "a scene event passes at most one argument");

public:
    SceneEvent() : SceneEventBase(KindOfArgs()) {}

    ///@name Listeners added in code (not copied with the event)
    EventToken AddListener(std::function<void(Args...)> listener) { return listeners_.Add(std::move(listener)); }
    /// Adds a listener skipped and dropped once `owner` is destroyed.
    EventToken AddListener(const Object* owner, std::function<void(Args...)> listener) {
        return listeners_.Add(owner, std::move(listener));
    }
    /// Adds a listener skipped and dropped once `owner` has ended.
    EventToken AddListener(const Lifetime& owner, std::function<void(Args...)> listener) {
        return listeners_.Add(owner, std::move(listener));
    }
    template <class C, class R, class... P>
    EventToken AddListener(C* object, R (C::*member)(P...)) {
        return listeners_.Add(object, member);
    }
    void RemoveListener(EventToken token) { listeners_.Remove(token); }
    template <class C, class R, class... P>
    void RemoveListener(C* object, R (C::*member)(P...)) {
        listeners_.Remove(object, member);
    }
    /// Removes the listeners added in code; wired calls stay.
    void RemoveAllListeners() { listeners_.Clear(); }

    ///@name Raising
    /// Runs the wired calls, then the listeners.
    void Invoke(Args... args) const {
        // A wired call may destroy the event's holder at once: the listeners are taken first.
        const auto listeners = listeners_.Snap();
        InvokePersistent(ArgumentOf(args...));
        listeners.Invoke(args...);
    }

private:
    static constexpr CallArgumentKind KindOfArgs() {
        if constexpr (sizeof...(Args) == 0) {
            return CallArgumentKind::None;
        } else {
            using A = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            if constexpr (std::is_same_v<A, bool>)
                return CallArgumentKind::Bool;
            else if constexpr (std::is_integral_v<A>)
                return CallArgumentKind::Int;
            else if constexpr (std::is_floating_point_v<A>)
                return CallArgumentKind::Float;
            else if constexpr (std::is_same_v<A, std::string>)
                return CallArgumentKind::String;
            else if constexpr (std::is_same_v<A, Vector2>)
                return CallArgumentKind::Vector2;
            else
                static_assert(sizeof(A) == 0, "a scene event passes a bool, a number, a text or a Vector2");
        }
    }
    static CallArgument ArgumentOf() { return CallArgument::None(); }
    template <class A>
    static CallArgument ArgumentOf(const A& value) {
        if constexpr (std::is_same_v<A, bool>)
            return CallArgument::Of(value);
        else if constexpr (std::is_integral_v<A>)
            return CallArgument::Of(int(value));
        else if constexpr (std::is_floating_point_v<A>)
            return CallArgument::Of(float(value));
        else if constexpr (std::is_same_v<A, Vector2>)
            return CallArgument::Of(value);
        else
            return CallArgument::Of(std::string(value));
    }

    Event<Args...> listeners_;
};

}  // namespace engine
