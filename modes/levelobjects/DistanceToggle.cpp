/*
 * Switches a set of targets on and off by the distance between this object and the main camera.
 * While enabled, the component is registered for interval ticks; each Tick compares the squared
 * distance with one of two thresholds from RecalculateThresholds and calls ApplyState only when
 * the wanted state differs from `_targetsActive`. That remembered state is first read from the
 * targets themselves, again after each enabling.
 */
#include "modes/levelobjects/DistanceToggle.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ticking/TickManager.h"

namespace game {

FW_REGISTER_COMPONENT(DistanceToggle, FW_FIELD(_target), FW_FIELD(_behaviourTargets), FW_FIELD(_rendererTargets),
                      FW_FIELD(_gameObjectTargets), FW_FIELD(_particleSystemTargets),
                      FW_FIELD(_controlParticlePlayback), FW_FIELD(_clearParticlesOnDisable), FW_FIELD(_maxDistance),
                      FW_FIELD(_hysteresis))

namespace {

engine::Transform* MainCameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->GetTransform() : nullptr;
}

}  // namespace

void DistanceToggle::OnEnable() {
    // Targets may have been changed while this component was off, so the next useful tick reads
    // their state afresh.
    _stateInitialized = false;
    TickManager& tickManager = ServiceLocator::GetService<TickManager>();
    tickManager.RegisterInterval(this, TickInterval, false);
    _tickManager = &tickManager;
}

void DistanceToggle::OnDisable() {
    // The manager may already be destroyed, in which case there is nothing to unregister from.
    if (TickManager* tickManager = _tickManager.Get()) tickManager->UnregisterInterval(this);
    _tickManager.Reset();
}

void DistanceToggle::Start() {
    RecalculateThresholds();
    _cameraTransform = MainCameraTransform();
}

// Squared values spare Tick a square root. Negative settings count as 0, so the disable distance
// is never below the enable distance: a maximum of 50 with a hysteresis of 5 gives 2500 and 3025.
void DistanceToggle::RecalculateThresholds() {
    const float enable = std::max(_maxDistance, 0.0f);
    const float disable = enable + std::max(_hysteresis, 0.0f);
    _enableDistanceSqr = enable * enable;
    _disableDistanceSqr = disable * disable;
}

void DistanceToggle::Tick(float /*deltaTime*/) {
    // Looked up again when there was no main camera at Start or the one found has since been
    // destroyed.
    if (!_cameraTransform) _cameraTransform = MainCameraTransform();
    const engine::Transform* camera = _cameraTransform.Get();
    if (!camera || !HasAnyTarget()) return;

    const float distanceSqr = (GetTransform()->GetPosition() - camera->GetPosition()).SqrMagnitude();
    // This comes after the target check, so the state is not read while all references are empty.
    if (!_stateInitialized) {
        _targetsActive = ReadTargetsState();
        _stateInitialized = true;
    }
    // The gap between the thresholds stops flickering at the border. With 2500 and 3025, a
    // distance of 52 squares to 2704: active targets stay on, inactive ones stay off.
    const bool wanted = distanceSqr <= (_targetsActive ? _disableDistanceSqr : _enableDistanceSqr);
    // Targets are written only on a change, so a state that other code gives them lasts until the
    // next switch.
    if (wanted == _targetsActive) return;
    ApplyState(wanted);
    _targetsActive = wanted;
}

bool DistanceToggle::HasAnyTarget() const {
    auto any = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& entry) { return bool(entry); });
    };
    return _target || any(_behaviourTargets) || any(_rendererTargets) || any(_gameObjectTargets) ||
           any(_particleSystemTargets);
}

// One active target is enough to count the whole group as on, so a mixed group far from the camera
// is still switched off.
bool DistanceToggle::ReadTargetsState() const {
    if (const engine::Component* target = _target.Get(); target && target->IsEnabled()) return true;
    for (const auto& entry : _behaviourTargets)
        if (const engine::Component* behaviour = entry.Get(); behaviour && behaviour->IsEnabled()) return true;
    for (const auto& entry : _rendererTargets)
        if (const engine::Renderer* renderer = entry.Get(); renderer && renderer->IsEnabled()) return true;
    // The toggle's own object and its parents are active whenever it ticks and are never switched, so they say
    // nothing about the state of the others.
    const engine::Transform* self = GetTransform();
    for (const auto& entry : _gameObjectTargets)
        if (const engine::GameObject* object = entry.Get();
            object && object->IsActiveSelf() && !self->IsChildOf(*object->GetTransform()))
            return true;
    for (const auto& entry : _particleSystemTargets)
        if (const engine::ParticleSystem* particles = entry.Get(); particles && particles->IsPlaying()) return true;
    return false;
}

void DistanceToggle::ApplyState(bool active) {
    if (engine::Component* target = _target.Get()) target->SetEnabled(active);
    for (const auto& entry : _behaviourTargets)
        if (engine::Component* behaviour = entry.Get()) behaviour->SetEnabled(active);
    for (const auto& entry : _rendererTargets)
        if (engine::Renderer* renderer = entry.Get()) renderer->SetEnabled(active);
    for (const auto& entry : _gameObjectTargets)
        if (engine::GameObject* object = entry.Get(); object && !WouldDisableItself(*object)) object->SetActive(active);
    // Without this option particle systems are never started or stopped here, though a playing one
    // still counts in ReadTargetsState.
    if (!_controlParticlePlayback) return;
    // Clearing removes the living particles at once; otherwise they live out their time while no
    // new ones appear.
    const auto stop = _clearParticlesOnDisable ? engine::ParticleSystemStopBehavior::StopEmittingAndClear
                                               : engine::ParticleSystemStopBehavior::StopEmitting;
    for (const auto& entry : _particleSystemTargets) {
        engine::ParticleSystem* particles = entry.Get();
        if (!particles) continue;
        if (active)
            particles->Play(true);
        else
            particles->Stop(true, stop);
    }
}

// True for this object and its parents. Deactivating one of them would also disable this
// component, OnDisable would end its ticks, and it could not switch the targets on again.
bool DistanceToggle::WouldDisableItself(const engine::GameObject& target) {
    if (!GetTransform()->IsChildOf(*target.GetTransform())) return false;
    // ApplyState meets the same target at each switch, so the warning is logged once per
    // component, for the first such target.
    if (!_warnedAboutSelfToggleTarget) {
        _warnedAboutSelfToggleTarget = true;
        engine::Debug::LogWarning("DistanceToggle on '" + GetGameObject()->GetName() + "' cannot toggle '" +
                                      target.GetName() + "' because it would disable the toggle component itself.",
                                  this);
    }
    return true;
}

}  // namespace game
