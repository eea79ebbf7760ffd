/*
 * Wires events to methods named in content and runs them when the event is raised. Resolve turns a
 * target and a method name into a call entry, AddPersistentCall checks the argument against the
 * method's parameter and stores the entry, and ReadField does both for each item of a JSON list.
 * InvokePersistent then runs the stored entries in order without looking names up again.
 * RemapField redirects the stored references after a hierarchy is copied.
 */
#include "engine/data/SceneEvent.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldCodec.h"

namespace engine {
namespace {

// The rule runs one way: a float is refused for an int parameter, since it could lose its
// fraction.
bool KindsMatch(CallArgumentKind parameter, CallArgumentKind given) {
    // A whole number also serves a float parameter.
    return parameter == given || (parameter == CallArgumentKind::Float && given == CallArgumentKind::Int);
}

// Expects a pair that KindsMatch accepts. An Int 2 for a Float parameter becomes 2.0f; other
// arguments come back unchanged, so converting twice does no harm.
CallArgument Converted(CallArgument arg, CallArgumentKind parameter) {
    if (parameter == CallArgumentKind::Float && arg.kind == CallArgumentKind::Int) {
        arg.kind = CallArgumentKind::Float;
        arg.floatValue = float(arg.intValue);
    }
    return arg;
}

// The argument written in the file, read as the method's parameter kind.
bool ReadArgument(const Json& json, CallArgumentKind kind, CallArgument& out, FieldReader& reader) {
    // The kind comes from the resolved method, not from the JSON value, so a 3 for a float
    // parameter is read as a float at once. In each case out is written after a successful read
    // and otherwise left alone.
    switch (kind) {
        case CallArgumentKind::None:
            return reader.Fail("the method takes no argument");
        case CallArgumentKind::Bool: {
            bool v = false;
            if (!FieldCodec<bool>::Read(json, v, reader)) return false;
            out = CallArgument::Of(v);
            return true;
        }
        case CallArgumentKind::Int: {
            int v = 0;
            if (!FieldCodec<int>::Read(json, v, reader)) return false;
            out = CallArgument::Of(v);
            return true;
        }
        case CallArgumentKind::Float: {
            float v = 0;
            if (!FieldCodec<float>::Read(json, v, reader)) return false;
            out = CallArgument::Of(v);
            return true;
        }
        case CallArgumentKind::String: {
            std::string v;
            if (!FieldCodec<std::string>::Read(json, v, reader)) return false;
            out = CallArgument::Of(std::move(v));
            return true;
        }
        case CallArgumentKind::Vector2: {
            Vector2 v;
            if (!FieldCodec<Vector2>::Read(json, v, reader)) return false;
            out = CallArgument::Of(v);
            return true;
        }
        case CallArgumentKind::Object: {
            Object* v = nullptr;
            if (!field_detail::ReadObject(json, v, reader)) return false;
            out = CallArgument::Of(v);
            return true;
        }
    }
    return false;
}

// "no argument", "a bool", "an int" ...
std::string Describe(CallArgumentKind kind) {
    switch (kind) {
        case CallArgumentKind::None:
            return "no argument";
        case CallArgumentKind::Int:
            return "an int";
        case CallArgumentKind::Object:
            return "an object";
        // The remaining kinds take the article "a", as in "a float" or "a Vector2".
        default:
            return std::string("a ") + CallArgumentKindName(kind);
    }
}

}  // namespace

// Starts from a blank entry and fills in either a registered method or a builtin, along with the
// parameter kind. On false, error says why and the entry must not be stored.
bool SceneEventBase::Resolve(Object* target, const std::string& method, Call& call, std::string& error) const {
    call = Call{};
    call.target = Ref<Object>(target);
    call.methodName = method;
    if (!target) {
        error = "the call has no target";
        return false;
    }
    auto fromComponent = [&](Component& c) {
        // typeid on a reference gives the object's actual class, so the lookup uses the derived
        // component's registration, not Component's.
        const SerializedType* type = ComponentRegistry::Find(std::type_index(typeid(c)));
        const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
        if (!m) return false;
        // The target becomes the component that has the method, even when an object was named.
        // Invocation needs that, as it casts the target to this type.
        call.target = Ref<Object>(&c);
        call.type = type;
        call.method = m;
        call.parameter = m->argument;
        return true;
    };
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // Tested before the components, so a component method of the same name cannot be reached
        // through the object.
        if (method == "SetActive") {
            call.builtin = Builtin::SetActive;
            call.parameter = CallArgumentKind::Bool;
            return true;
        }
        // The first component in order that has the method wins; later ones with the same name are
        // not considered.
        for (Component* c : go->GetComponents())
            if (fromComponent(*c)) return true;
        error = "object '" + go->GetName() + "' has no component with a method '" + method + "'";
        return false;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        // Registered methods come first here, so a component that registers its own SetEnabled
        // replaces the builtin one.
        if (fromComponent(*c)) return true;
        if (method == "SetEnabled" || method == "enabled") {
            call.builtin = Builtin::SetEnabled;
            call.parameter = CallArgumentKind::Bool;
            return true;
        }
        error = "component '" + c->GetTypeName() + "' has no method '" + method + "' that content can call";
        return false;
    }
    error = "'" + target->GetName() + "' is neither an object nor a component";
    return false;
}

// The entry is stored after the last check, so a failed call leaves the list as it was.
bool SceneEventBase::AddPersistentCall(Object* target, const std::string& method, CallArgument argument,
                                       std::string& error) {
    Call call;
    if (!Resolve(target, method, call, error)) return false;
    // None means either that the method takes nothing or that the event's own value should be
    // passed. On a float event, SetSpeed without an argument is wired to receive that float, while
    // SetCount is refused because it takes an int.
    if (argument.kind == CallArgumentKind::None) {
        if (call.parameter != CallArgumentKind::None) {
            if (!KindsMatch(call.parameter, eventArgument_)) {
                error = "'" + method + "' takes " + Describe(call.parameter) + " and the event passes " +
                        Describe(eventArgument_);
                return false;
            }
            call.passEventArgument = true;
        }
    } else {
        if (!KindsMatch(call.parameter, argument.kind)) {
            error = "'" + method + "' takes " + Describe(call.parameter) + ", not " + Describe(argument.kind);
            return false;
        }
        // Converting here means the stored argument already has the parameter's kind.
        call.argument = Converted(std::move(argument), call.parameter);
    }
    calls_.push_back(std::move(call));
    return true;
}

bool SceneEventBase::ReadField(const Json& json, FieldReader& reader) {
    // A value that is not a list is refused before the clear, so the calls already wired stay.
    // Past this point the result is true, and bad items are reported and skipped one by one.
    if (!json.is_array()) return reader.Fail(field_detail::Expected("a list of calls", json));
    calls_.clear();
    for (size_t i = 0; i < json.size(); ++i) {
        const Json& item = json[i];
        const std::string where = "call " + std::to_string(i) + ": ";
        if (!item.is_object() || !item.contains("target") || !item.contains("method") || !item["method"].is_string()) {
            reader.Fail(where + field_detail::Expected("{\"target\": .., \"method\": ..}", item));
            continue;
        }
        // The flag lets the loop report each unknown member of the item before the item is
        // dropped.
        bool unknown = false;
        for (auto it = item.begin(); it != item.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "arg") {
                reader.Fail(where + "unknown member '" + it.key() + "'");
                unknown = true;
            }
        if (unknown) continue;
        Object* target = nullptr;
        // Shares the context but collects its own error, so that messages from nested reads can be
        // prefixed with the call's position, such as "call 2: ".
        FieldReader local{reader.context, {}};
        // Checked up front so that null or an object gets a message about local ids.
        if (!item["target"].is_number_integer() && !item["target"].is_string()) {
            reader.Fail(where + "\"target\" is the local id of an object or a component");
            continue;
        }
        if (!field_detail::ReadObject(item["target"], target, local)) {
            reader.Fail(where + local.error);
            continue;
        }
        const std::string& method = item["method"].get_ref<const std::string&>();
        Call call;
        std::string error;
        // Resolved before the argument is read, because ReadArgument needs the method's parameter
        // kind.
        if (!Resolve(target, method, call, error)) {
            reader.Fail(where + error);
            continue;
        }
        // Stays None when the item has no "arg", which AddPersistentCall takes as a request for
        // the event's own value.
        CallArgument argument;
        if (item.contains("arg") && !ReadArgument(item["arg"], call.parameter, argument, local)) {
            reader.Fail(where + "'" + method + "': " + local.error);
            continue;
        }
        // Passes the resolved target, so a method found on an object's component is looked up
        // directly on that component this time.
        if (!AddPersistentCall(call.target.Get(), method, std::move(argument), error)) reader.Fail(where + error);
    }
    return true;
}

void SceneEventBase::RemapField(const CloneMap& map) {
    for (Call& call : calls_) {
        // Targets without an entry in the map lie outside the copied hierarchy and keep their
        // reference. Type, method and parameter stay as resolved.
        if (Object* copy = map.Find(call.target.Get())) call.target = Ref<Object>(copy);
        if (call.argument.kind == CallArgumentKind::Object)
            if (Object* copy = map.Find(call.argument.objectValue.Get())) call.argument.objectValue = Ref<Object>(copy);
    }
}

void SceneEventBase::InvokePersistent(const CallArgument& eventArgument) const {
    if (calls_.empty()) return;
    // Calls may edit the list (a handler rewiring its button): run over a copy.
    const std::vector<Call> calls = calls_;
    // From here on the loop reads just locals and the caller's argument, no members, so a call may
    // even destroy this event.
    for (const Call& call : calls) {
        // Fetched per call rather than up front, since an earlier call may have destroyed a later
        // one's target.
        Object* target = call.target.Get();
        if (!target) continue;
        const CallArgument& arg = call.passEventArgument ? eventArgument : call.argument;
        // Matters for an int event wired to a float parameter; fixed arguments were converted when
        // wired.
        const CallArgument converted = Converted(arg, call.parameter);
        // The try sits inside the loop, so an exception ends one call and the next still runs.
        try {
            switch (call.builtin) {
                case Builtin::SetActive:
                    // The static cast relies on Resolve, which sets this builtin after a
                    // dynamic_cast to GameObject succeeded. SetEnabled below rests on the same
                    // check for Component.
                    static_cast<GameObject*>(target)->SetActive(converted.boolValue);
                    break;
                case Builtin::SetEnabled:
                    static_cast<Component*>(target)->SetEnabled(converted.boolValue);
                    break;
                case Builtin::None:
                    if (void* self = call.type->Cast(*target)) call.method->invoke(self, converted);
                    break;
            }
        } catch (const std::exception& e) {
            Debug::LogException(e, target);
        }
    }
}

}  // namespace engine
