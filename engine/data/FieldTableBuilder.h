#pragma once
// Collects the field table of one type from the entries of FW_REGISTER_COMPONENT / FW_REGISTER_ASSET:
// FW_FIELD(member), FW_PROPERTY(name, getter, setter), FW_METHOD(member), FW_METHOD_SIG(member, signature) and
// FW_BASE(BaseType).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/data/CallArgument.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/SerializedType.h"

namespace engine {

/// Names a registered type in overloads found by argument-dependent lookup (FwRegister, FwDescribeFields).
template <class T>
struct TypeTag {};

/// A named member of the type: a data member (a field) or a member function (a wirable method).
template <class M>
struct MemberSpec {
    const char* name;  ///< the member's name in content files
    M member;          ///< pointer to the member
};
template <class M>
MemberSpec(const char*, M) -> MemberSpec<M>;

/// Pointer to a member function of C with signature Sig (FW_METHOD_SIG).
template <class C, class Sig>
using MemberFunctionOf = Sig C::*;

/// The table includes the fields and methods of the registered base type B first.
template <class B>
struct BaseSpec {};

/// A field behind accessors rather than a data member (FW_PROPERTY): `get` gives the value a read starts from and
/// `set` stores what was read, each a member function or a function of the object. For types that keep their state
/// behind setters, such as the engine's own components.
template <class G, class S>
struct PropertySpec {
    const char* name;  ///< the field's name in content files
    G get;             ///< `V (const T&)` or a const member function
    S set;             ///< `void (T&, V)` or a member function
};
template <class G, class S>
PropertySpec(const char*, G, S) -> PropertySpec<G, S>;

namespace field_detail {

template <class A>
using Plain = std::remove_cvref_t<A>;

/// The argument kind of a wirable method's parameter type.
template <class A>
constexpr CallArgumentKind ArgumentKindOf() {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, bool>)
        return CallArgumentKind::Bool;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>)
        return CallArgumentKind::Int;
    else if constexpr (std::is_floating_point_v<P>)
        return CallArgumentKind::Float;
    else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>)
        return CallArgumentKind::String;
    else if constexpr (std::is_same_v<P, Vector2>)
        return CallArgumentKind::Vector2;
    else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<P>>>)
        return CallArgumentKind::Object;
    else
        static_assert(sizeof(A) == 0,
                      "a wirable method takes no argument or one bool, number, text, Vector2 or object");
}

/// The argument converted to the parameter's type.
template <class A>
Plain<A> ConvertArgument(const CallArgument& arg) {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, bool>)
        return arg.boolValue;
    else if constexpr (std::is_integral_v<P> || std::is_enum_v<P>)
        return static_cast<P>(arg.intValue);
    else if constexpr (std::is_floating_point_v<P>)
        return static_cast<P>(arg.floatValue);
    else if constexpr (std::is_same_v<P, std::string>)
        return arg.stringValue;
    else if constexpr (std::is_same_v<P, std::string_view>)
        return std::string_view(arg.stringValue);
    else if constexpr (std::is_same_v<P, Vector2>)
        return arg.vector2Value;
    else
        return dynamic_cast<P>(arg.objectValue.Get());
}

}  // namespace field_detail

/// Builds the field and method lists of T.
template <class T>
class FieldTableBuilder {
public:
    /// Adds the entries of a field table, in order.
    template <class... Specs>
    void Add(const Specs&... specs) {
        (AddOne(specs), ...);
    }

    ///@name Results
    std::vector<FieldInfo> TakeFields() { return std::move(fields_); }
    std::vector<MethodInfo> TakeMethods() { return std::move(methods_); }

private:
    template <class M>
    void AddOne(const MemberSpec<M>& spec) {
        if constexpr (std::is_member_function_pointer_v<M>)
            AddMethod(spec.name, spec.member);
        else
            AddField(spec.name, spec.member);
    }

    template <class G, class S>
    void AddOne(const PropertySpec<G, S>& spec) {
        using V = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;
        FieldInfo f;
        f.name = spec.name;
        f.read = [get = spec.get, set = spec.set](void* self, const Json& json, FieldReader& reader) {
            T& object = *static_cast<T*>(self);
            V value = std::invoke(get, std::as_const(object));
            if (!ReadField(json, value, reader)) return false;
            std::invoke(set, object, std::move(value));
            return true;
        };
        if constexpr (kFieldHasReferences<V>)
            f.remap = [get = spec.get, set = spec.set](void* self, const CloneMap& map) {
                T& object = *static_cast<T*>(self);
                V value = std::invoke(get, std::as_const(object));
                RemapField(value, map);
                std::invoke(set, object, std::move(value));
            };
        fields_.push_back(std::move(f));
    }

    template <class B>
    void AddOne(const BaseSpec<B>&) {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "FW_BASE names a base class of the type");
        FieldTableBuilder<B> base;
        FwDescribeFields(base);
        for (FieldInfo& f : base.TakeFields()) {
            FieldInfo wrapped;
            wrapped.name = f.name;
            wrapped.read = [read = std::move(f.read)](void* self, const Json& json, FieldReader& reader) {
                return read(static_cast<B*>(static_cast<T*>(self)), json, reader);
            };
            if (f.remap)
                wrapped.remap = [remap = std::move(f.remap)](void* self, const CloneMap& map) {
                    remap(static_cast<B*>(static_cast<T*>(self)), map);
                };
            fields_.push_back(std::move(wrapped));
        }
        for (MethodInfo& m : base.TakeMethods()) {
            MethodInfo wrapped;
            wrapped.name = m.name;
            wrapped.argument = m.argument;
            wrapped.invoke = [invoke = std::move(m.invoke)](void* self, const CallArgument& arg) {
                invoke(static_cast<B*>(static_cast<T*>(self)), arg);
            };
            methods_.push_back(std::move(wrapped));
        }
    }

    template <class V, class C>
    void AddField(const char* name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>, "FW_FIELD names a member of the type");
        FieldInfo f;
        f.name = name;
        f.read = [member](void* self, const Json& json, FieldReader& reader) {
            return ReadField(json, static_cast<T*>(self)->*member, reader);
        };
        if constexpr (kFieldHasReferences<V>)
            f.remap = [member](void* self, const CloneMap& map) { RemapField(static_cast<T*>(self)->*member, map); };
        fields_.push_back(std::move(f));
    }

    template <class R, class C>
    void AddMethod(const char* name, R (C::*fn)()) {
        AddMethodCall(name, CallArgumentKind::None,
                      [fn](void* self, const CallArgument&) { (static_cast<T*>(self)->*fn)(); });
    }
    template <class R, class C>
    void AddMethod(const char* name, R (C::*fn)() const) {
        AddMethodCall(name, CallArgumentKind::None,
                      [fn](void* self, const CallArgument&) { (static_cast<T*>(self)->*fn)(); });
    }
    template <class R, class C, class A>
    void AddMethod(const char* name, R (C::*fn)(A)) {
        AddMethodCall(name, field_detail::ArgumentKindOf<A>(), [fn](void* self, const CallArgument& arg) {
            (static_cast<T*>(self)->*fn)(field_detail::ConvertArgument<A>(arg));
        });
    }
    template <class R, class C, class A>
    void AddMethod(const char* name, R (C::*fn)(A) const) {
        AddMethodCall(name, field_detail::ArgumentKindOf<A>(), [fn](void* self, const CallArgument& arg) {
            (static_cast<T*>(self)->*fn)(field_detail::ConvertArgument<A>(arg));
        });
    }
    template <class F>
    void AddMethodCall(const char* name, CallArgumentKind kind, F call) {
        MethodInfo m;
        m.name = name;
        m.argument = kind;
        m.invoke = std::move(call);
        methods_.push_back(std::move(m));
    }

    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

}  // namespace engine
