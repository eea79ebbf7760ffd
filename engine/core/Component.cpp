/*
 * Carries out the parts of a component's life that depend on its owner and the running
 * application: switching it on and off, hosting routines and delayed calls, and tearing it down.
 * Going live, scheduling and cancelling are passed to the Application, while flags kept here
 * decide whether a request goes through. DestroyNow works in a fixed order, since user callbacks
 * run in the middle of it and may free the component.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;
// Takes only the enabled flag from the source; owner, type, lifecycle flags, list slots and
// routines start at their defaults, so a copy never passes for awoken or listed.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() = default;

Transform* Component::GetTransform() const {
    return gameObject_ ? gameObject_->GetTransform() : nullptr;
}

const std::string& Component::GetTypeName() const {
    static const std::string unknown = "Component";
    return type_ ? type_->name : unknown;
}

// An override must not call this base version, or the bit would mark it as not overridden.
void Component::Update() {
    defaultCallbacks_ |= 1;
}
void Component::FixedUpdate() {
    defaultCallbacks_ |= 2;
}
void Component::LateUpdate() {
    defaultCallbacks_ |= 4;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->IsActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (!HasEnabledSwitch() || enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or during destruction only the flag changes; no callbacks are due.
    if (!gameObject_ || !awoken_ || destroying_) return;
    Application& app = Application::Require();
    if (enabled && gameObject_->IsActiveInHierarchy() && !live_)
        app.MakeLive(*this);
    else if (!enabled && live_)
        app.MakeUnlive(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->IsActiveInHierarchy()) {
        // The original engine refuses routines on inactive objects the same way.
        const std::string name = gameObject_ ? gameObject_->GetName() : std::string();
        Debug::LogError("Coroutine couldn't be started because the the game object '" + name + "' is inactive!");
        return {};
    }
    return Application::Require().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto core = handle.Lock()) Application::Require().Routines().Stop(*core);
}

void Component::StopAllRoutines() {
    if (routines_.empty()) return;
    // Moved out first, so the loop is unaffected if Stop changes routines_.
    auto list = std::move(routines_);
    routines_.clear();
    auto& scheduler = Application::Require().Routines();
    for (auto& core : list)
        scheduler.Stop(*core);
}

void Component::Invoke(const std::string& name, std::function<void()> call, float delay) {
    Application::Require().AddInvoke(*this, name, std::move(call), delay, -1);
}
void Component::InvokeRepeating(const std::string& name, std::function<void()> call, float delay, float repeatRate) {
    // The negated test rejects NaN too, and keeps -1 for Invoke's one-shot calls.
    if (!(repeatRate > 0)) throw ArgumentError("Invoke repeat rate has to be larger than 0.", "repeatRate");
    Application::Require().AddInvoke(*this, name, std::move(call), delay, repeatRate);
}
void Component::CancelInvoke() {
    Application::Require().CancelInvokes(*this, nullptr);
}
void Component::CancelInvoke(const std::string& name) {
    Application::Require().CancelInvokes(*this, &name);
}
bool Component::IsInvoking(const std::string& name) const {
    return Application::Require().IsInvoking(*this, &name);
}
bool Component::IsInvoking() const {
    return Application::Require().IsInvoking(*this, nullptr);
}

void Component::DestroyNow() {
    // Transform goes with its object only.
    if (dynamic_cast<Transform*>(this) && gameObject_ && !gameObject_->IsBeingDestroyed()) {
        Debug::LogError("Destroying the transform component is not allowed: destroy the game object instead.");
        // Withdraws the refused request, so the transform is not left marked as being destroyed.
        destroying_ = false;
        destroyRequested_ = false;
        return;
    }
    Application* app = Application::Current();
    // Its callbacks may destroy its object, which frees this component with it.
    const Ref<Component> self(this);
    if (live_ && app) app->MakeUnlive(*this);
    if (!self) return;
    StopAllRoutines();
    if (awoken_) {
        // A std::exception from user code is logged so that the cleanup below still runs.
        try {
            OnDestroy();
        } catch (const std::exception& e) {
            Debug::LogException(e, self.Get());
        }
    }
    if (!self) return;
    // After OnDestroy, so calls it scheduled are dropped too.
    if (app) app->CancelInvokes(*this, nullptr);
    // Its object's own destruction works on a snapshot of its components, so leaving the list is always safe.
    if (gameObject_) gameObject_->DetachComponent(this);
    ObjectStore::Free(this);
}

}  // namespace engine
