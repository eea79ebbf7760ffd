#pragma once
// Base of every engine object (game objects, components, assets) and the weak, generation-checked Ref<T>.
//
// Every Object gets a slot in the object store when it is constructed. A Ref<T> names the slot and its generation,
// so it reads as null once the object is gone, like the original engine's null test on a destroyed object.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"

namespace engine {

/// Identity of a live object: slot index and the slot's generation at the time. Index 0 is never used.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    /// A copy is a new object with its own identity and the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ///@name Identity
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectId GetObjectId() const { return id_; }
    /// Unique while the object lives; never reused by a later object.
    int64_t GetInstanceID() const { return (int64_t(id_.generation) << 32) | id_.index; }

    ///@name Lifetime
    /// Destroys the object at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    /// Destroys the object inside the call.
    static void DestroyImmediate(Object* object);
    /// True once Destroy was called (the object still lives until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }
    /// True while the object's destruction runs (its OnDestroy and its children's).
    bool IsBeingDestroyed() const { return destroying_; }

protected:
    /// Runs the object's own destruction (detaching, callbacks); the store frees the memory afterwards.
    virtual void DestroyNow();
    friend class ObjectStore;
    friend class Application;
    bool destroyRequested_ = false;
    bool destroying_ = false;  // inside DestroyNow: a second destroy is a no-op

private:
    std::string name_;
    ObjectId id_;
};

/// The slot table behind Ref<T> and the owner of every object the engine creates.
class ObjectStore {
public:
    /// Creates an object owned by the store; it lives until destroyed.
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        return raw;
    }
    /// Takes ownership of an object constructed elsewhere.
    static void Adopt(std::unique_ptr<Object> object);
    /// Frees an object the store owns (or just forgets one it does not).
    static void Free(Object* object);

    /// The live object with this identity, or null.
    static Object* Resolve(ObjectId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    friend class Object;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        std::unique_ptr<Object> owned;
    };
    struct Tables;
    static Tables& GetTables();
    static std::vector<Slot>& Slots();
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
};

/// A weak reference to an engine object: reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : id_(object ? object->GetObjectId() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.GetObjectId()) {}

    /// The object, or null once it is gone.
    T* Get() const { return static_cast<T*>(ObjectStore::Resolve(id_)); }
    /// The object; throws when it is gone rather than dereferencing a dead one.
    T* operator->() const {
        T* p = Get();
        if (!p)
            throw InvalidOperationError("The object of type '" + std::string(TypeName<T>()) + "' has been destroyed.");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    /// True when the Ref never pointed at anything (as opposed to a destroyed target).
    bool IsUnset() const { return !id_; }
    ObjectId GetObjectId() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

/// True when the object is alive: the null test for raw pointers held past a frame.
inline bool IsAlive(ObjectId id) {
    return ObjectStore::Resolve(id) != nullptr;
}

}  // namespace engine
