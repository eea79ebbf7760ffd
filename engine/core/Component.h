#pragma once
// Base of everything attached to a GameObject.
//
// Lifecycle, the same for every component (driven by engine::Application, see Application.h for the frame):
// Awake when created on an active object (else when the object is first activated), OnEnable whenever it becomes
// enabled and active in the hierarchy, Start once on the first frame in which it is enabled and active (never
// earlier), then Update / FixedUpdate / LateUpdate, OnDisable when it stops being enabled and active, OnDestroy.
// A subclass overrides only the callbacks it needs; the default Update / FixedUpdate / LateUpdate mark the component
// so the frame stops calling them after the first time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// The originals and their copies of one Instantiate call (objects and components of the copied hierarchy).
class CloneMap {
public:
    /// The copy of `original`, or null when it lies outside the copied hierarchy.
    Object* Find(const Object* original) const {
        auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }
    /// Records that `copy` was made from `original`.
    void Add(const Object* original, Object* copy) { copies_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

/// What the engine knows of a component type: its short name and how to copy it.
struct ComponentType {
    std::string name;
    /// Copies a component of this type (null when the type cannot be copied).
    std::unique_ptr<class Component> (*clone)(const class Component&) = nullptr;
    /// Re-points a copy's references into the copied hierarchy (types with a field table; null otherwise).
    void (*remapClone)(class Component& copy, const CloneMap& map) = nullptr;
};

class Component : public Object {
public:
    Component();
    Component(const Component& other);
    ~Component() override;

    ///@name Owner
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    /// Short readable name of the component's type.
    const std::string& GetTypeName() const;
    const ComponentType* GetComponentType() const { return type_; }

    ///@name Enabled state (a Behaviour's `enabled`)
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    ///@name Lookups on the owner (see GameObject)
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    ///@name Routines hosted on this component; deactivating or destroying the object stops them, disabling does not
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    ///@name Delayed and repeating calls (scaled time), cancelled by name; bound to this component's life
    void Invoke(const std::string& name, std::function<void()> call, float delay);
    void InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    ///@name Lifecycle callbacks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    ///@name Physics callbacks, after each physics step, on components of the collider's object (and its body's),
    /// enabled or not: one that must do nothing while disabled checks IsEnabled() itself
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// False for components that have no enabled switch (Transform).
    virtual bool HasEnabledSwitch() const { return true; }

protected:
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Application;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    uint8_t defaultCallbacks_ = 0;         // per-frame callbacks found not overridden (bit per list)
    int32_t listIndex_[3] = {-1, -1, -1};  // slots in the application's update / fixed / late lists
    std::vector<std::shared_ptr<detail::RoutineCore>> routines_;
};

/// The type record of T, created once.
template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = std::string(TypeName<T>());
        if constexpr (std::is_copy_constructible_v<T>)
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        // Types with a field table answer FwRemapCloneOf (found by argument-dependent lookup).
        if constexpr (requires(T * p) { FwRemapCloneOf(p); }) t.remapClone = FwRemapCloneOf(static_cast<T*>(nullptr));
        return t;
    }();
    return type;
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
}  // namespace engine
