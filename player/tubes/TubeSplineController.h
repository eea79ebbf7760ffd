#pragma once
// A tube that carries bikes along its path: a bike that rides into either end is shrunk and drawn in, slides
// through at a fixed speed while the wall bulges where it passes, and is shot out of the other end, protected
// for a moment from being drawn straight back in. The tube owns every ride through it; its TubeEntryTriggers
// start them.
//
// Rides advance in the frame step and place the kinematic body directly. A ride ends at the far end (pushed,
// protected, scaled back, unlocked) or is released without a push: by the player's skip to the next checkpoint,
// when the rider dies (its body then stays as the death left it, until the respawn), and for every rider still
// inside when the tube goes away, so no bike is left locked, kinematic and shrunk.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/spline/SplineComputer.h"
#include "party/actors/ActorHandle.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"
#include "player/tubes/TubeAnimationHandler.h"
#include "player/tubes/TubeBulgeController.h"
#include "player/tubes/TubeExitProtection.h"
#include "player/tubes/TubeMovement.h"
#include "player/tubes/TubeMovementSoundController.h"
#include "player/tubes/TubeSplineSettings.h"

namespace game {

class AudioManager;

class TubeSplineController : public engine::Component {
    ENGINE_COMPONENT(TubeSplineController)
public:
    TubeSplineController() = default;
    /// A copy takes the template's references only; it starts with no rides.
    TubeSplineController(const TubeSplineController& other);
    ~TubeSplineController() override;

    ///@name Rides
    /// A ride for the actor's object runs. False without an object.
    bool IsActorInTube(const ActorHandle& actor) const;
    /// The actor's object left this tube within its protection time. False without an object.
    bool IsActorRecentlyExited(const ActorHandle& actor) const;
    /// Draws the actor in at the start end (`fromStart`) or the end end. Nothing when it already rides, or when
    /// it has no object, body or BikeController. A player's ride (its root carries a CheckpointInteractor) is
    /// released when the player skips to the next checkpoint.
    void StartMovement(const ActorHandle& actor, bool fromStart);

    ///@name State
    const std::vector<std::unique_ptr<TubeMovement>>& ActiveMovements() const { return _activeMovements; }
    const TubeSplineSettings& Settings() const { return _settings; }
    engine::SplineComputer* Spline() const { return _splineComputer.Get(); }
    /// The hiss of a ride, or null.
    const TubeMovementSoundController* SoundController(const TubeMovement& ride) const;

    ///@name Lifecycle
    /// Makes the protection, the animation handler, the audio reference and the cached length.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureRuntime();
    TubeMovement* FindRide(const engine::GameObject* bike) const;
    /// Moves the ride `distance` along the path; true when it arrived at its exit.
    bool Advance(TubeMovement& ride, float distance);
    void Finish(TubeMovement& ride);
    /// Skip semantics: out of the list, sound stopped, tween killed, scale 1, unlocked and, with `freeBody`,
    /// dynamic.
    void Interrupt(TubeMovement& ride, bool freeBody = true);
    /// Takes the ride out of the list and drops its sound; the ride is returned to the caller.
    std::unique_ptr<TubeMovement> Remove(const TubeMovement& ride);
    void PlayEndSound(engine::AudioClip* clip, const engine::GameObject* end);
    /// The player skips: every ride with a skip subscription, last first, is released.
    void OnBeforeSkip();
    /// A rider died: its ride is released, leaving the body to the death.
    void OnRiderDied();

    struct SkipSubscription {
        engine::Ref<CheckpointInteractor> interactor;
        engine::EventToken token;
    };
    struct DeathSubscription {
        engine::Ref<DangerZoneDetector> detector;
        engine::EventToken token;
    };

    ///@name Set on the template
    engine::Ref<engine::SplineComputer> _splineComputer;
    engine::Ref<TubeBulgeController> _tubeBulgeController;
    engine::Ref<engine::GameObject> _tubeStartEnd;
    engine::Ref<engine::GameObject> _tubeEndEnd;

    ///@name Run-time state
    TubeSplineSettings _settings;
    std::vector<std::unique_ptr<TubeMovement>> _activeMovements;
    std::vector<float> _bulgePositions;
    std::map<const TubeMovement*, std::unique_ptr<TubeMovementSoundController>> _soundControllers;
    std::map<const TubeMovement*, SkipSubscription> _skipSubscriptions;
    std::map<const TubeMovement*, DeathSubscription> _deathSubscriptions;
    std::optional<TubeExitProtection> _exitProtection;
    std::optional<TubeAnimationHandler> _animationHandler;
    engine::Ref<AudioManager> _audioManager;
    float _cachedSplineLength = -1;
};

}  // namespace game
