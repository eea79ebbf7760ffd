#pragma once
// Switches costly scenery (behaviours, renderers, objects, particle effects) on while the main camera is within
// `_maxDistance` of the toggle and off once it is beyond `_maxDistance` + `_hysteresis`, so a camera hovering at
// the edge does not make the targets flicker.
//
// It checks every TickInterval seconds of scaled time as an interval receiver of the TickManager (while enabled),
// compares squared distances and touches its targets only when the wanted state flips. The first check after each
// enabling reads the state the targets are really in. An object target that is the toggle's own object or one of
// its parents is never switched (that would switch the toggle off with it); the first such target is warned about.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "framework/ticking/ITickable.h"

namespace game {

class TickManager;

class DistanceToggle : public engine::Component, public ITickable {
    ENGINE_COMPONENT(DistanceToggle)
public:
    /// Seconds (scaled) between two distance checks.
    static constexpr float TickInterval = 0.15f;

    /// One distance check.
    void Tick(float deltaTime) override;

    ///@name State
    /// The state last read from or applied to the targets.
    bool TargetsActive() const { return _targetsActive; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void RecalculateThresholds();
    bool HasAnyTarget() const;
    bool ReadTargetsState() const;
    void ApplyState(bool active);
    /// True for the toggle's own object and its parents (warned about once).
    bool WouldDisableItself(const engine::GameObject& target);

    engine::Ref<engine::Component> _target;
    std::vector<engine::Ref<engine::Component>> _behaviourTargets;
    std::vector<engine::Ref<engine::Renderer>> _rendererTargets;
    std::vector<engine::Ref<engine::GameObject>> _gameObjectTargets;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystemTargets;
    bool _controlParticlePlayback = true;
    bool _clearParticlesOnDisable = true;
    float _maxDistance = 20;
    float _hysteresis = 2;

    engine::Ref<engine::Transform> _cameraTransform;
    float _enableDistanceSqr = 0;
    float _disableDistanceSqr = 0;
    bool _targetsActive = false;
    bool _stateInitialized = false;
    bool _warnedAboutSelfToggleTarget = false;
    engine::Ref<TickManager> _tickManager;  // the one it registered with
};

}  // namespace game
