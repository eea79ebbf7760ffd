#pragma once
// A volume that reports runners entering and leaving it, once per runner however many of its colliders pass:
// scene-wired events for content (a world gate's travel, a coin's pick-up) and code events with the runner.
// Enter and exit come in pairs per runner, except that a runner destroyed while inside is dropped without an exit.
//
// The physics drops a pair without an exit when a collider is disabled, deactivated or destroyed, so while anyone
// is inside a check runs every 2 s that reports runners found inactive or well away from the volume as exited.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/physics/Collider.h"
#include "modes/levelobjects/RunnerOverlaps.h"
#include "player/bike/BikeController.h"

namespace game {

class Trigger : public engine::Component {
    ENGINE_COMPONENT(Trigger)

public:
    /// Seconds (scaled) between checks of the runners inside.
    static constexpr float VALIDATION_INTERVAL = 2;
    /// Units added to the volume's bounds on every axis for the check (half beyond each face).
    static constexpr float VALIDATION_MARGIN = 3;

    ///@name Events: the scene's first, then the code's
    engine::SceneEvent<> onTriggerEnter;
    engine::SceneEvent<> onTriggerExit;
    engine::Event<BikeController*> OnEntered;
    engine::Event<BikeController*> OnExited;

    /// Reports `runner` exited now if it was inside (for owners that move it away themselves).
    void ForceRemoveOverlap(BikeController* runner);

    ///@name State
    bool InteractWithBot() const { return _interactWithBot; }
    /// Colliders of `runner` counted inside.
    int OverlapsOf(const BikeController* runner) const { return _overlaps.CountOf(runner); }

    ///@name Lifecycle and contacts
    void Awake() override;
    /// Picks the check up again when the volume comes back with runners still counted.
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// The runner of a contact that counts, or null.
    BikeController* CountedRunner(const engine::Collider& other) const;
    void RaiseExit(BikeController* runner);
    void StartValidation();
    engine::Routine ValidateOverlaps();
    /// Drops the runners that are gone, inactive or away; true when one was dropped.
    bool DropOneStale();

    bool _interactWithBot = false;
    engine::Ref<engine::Collider> _collider;
    engine::RoutineHandle _validation;
    RunnerOverlaps _overlaps;
};

}  // namespace game
