#pragma once
// Lifetimes of callback owners.
//
// A callback made by an engine object is bound to it through its Ref. Owners that are not engine objects (services,
// timers, loaders: plain classes) hold a Lifetime instead and pass it wherever a component passes `this`: event
// subscriptions, task continuations, owner-bound awaits. Once the Lifetime ends (its owner is destroyed, or it is
// ended early), the callbacks bound to it are skipped and dropped.
//
//   class RemoteStats {
//       engine::Lifetime _lifetime;  // last member: it ends first, before the members the callbacks touch
//       ...
//       _config.Loaded.Add(_lifetime, [this] { Apply(); });
//   };
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

/// The life of an owner that is not an engine object. Main thread only, like the callbacks it guards.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    /// A copy is another owner with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    /// An owner keeps its own life when assigned to.
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

    /// Ends the life now (a disposed owner); it does not start again.
    void End() { token_.reset(); }
    bool IsAlive() const { return token_ != nullptr; }

private:
    friend class OwnerRef;
    std::shared_ptr<const char> token_;
};

/// A weak reference to what a callback is bound to: an engine object or a Lifetime. An unbound one (no owner
/// given) never reads as gone.
class OwnerRef {
public:
    OwnerRef() = default;
    OwnerRef(std::nullptr_t) {}
    OwnerRef(const Object* object) : id_(object ? object->GetObjectId() : ObjectId{}) {}
    OwnerRef(const Lifetime& lifetime) : token_(lifetime.token_), hasToken_(true) {}

    /// True when an owner was given.
    bool IsBound() const { return bool(id_) || hasToken_; }
    /// False once the owner is gone; always true when unbound.
    bool IsAlive() const {
        if (id_) return ObjectStore::Resolve(id_) != nullptr;
        return !hasToken_ || !token_.expired();
    }

private:
    ObjectId id_;
    std::weak_ptr<const char> token_;
    bool hasToken_ = false;
};

}  // namespace engine
