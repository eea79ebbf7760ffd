/*
 * Carries bikes through the tube as ride objects. StartMovement locks the bike, starts the entry
 * tween and subscribes to the rider's events; when the tween ends it clears IsAnimating, and
 * Update then advances the ride until Finish pushes the bike out. A skip, a death or the tube's
 * own destruction ends the ride through Interrupt instead. Every ending passes through Remove,
 * which takes the ride off the list along with the sound and subscriptions keyed by its address.
 * Endings happen while the list is being walked, so those loops run backward by index.
 */
#include "player/tubes/TubeSplineController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/audio/AudioManager.h"
#include "player/bike/BikeController.h"

namespace game {

// The same four references are listed in the copy constructor; a new one set on the template
// belongs in both places.
FW_REGISTER_COMPONENT(TubeSplineController, FW_FIELD(_splineComputer), FW_FIELD(_tubeBulgeController),
                      FW_FIELD(_tubeStartEnd), FW_FIELD(_tubeEndEnd))

namespace {

/// The pitch of the entry and exit sounds.
float EndSoundPitch() {
    // Repeated entries and exits differ by up to 5 percent either way in pitch.
    return engine::Random::Range(0.95f, 1.05f);
}

/// The sample's rotation, turned about its own up axis for a ride that goes backward.
engine::Quaternion RideRotation(const engine::SplineSample& sample, bool isMovingForward) {
    // Multiplied on the right, the half turn happens in the sample's own frame, so the bike keeps
    // the path's up direction while it faces against the path.
    return isMovingForward ? sample.rotation
                           : sample.rotation * engine::Quaternion::AngleAxis(180, engine::Vector3::up());
}

// Undoes the two locks that StartMovement sets, and does nothing when the controller is gone.
void Unlock(TubeMovement& ride) {
    if (BikeController* bike = ride.GetBikeController()) {
        bike->LockMovement(false);
        bike->LockJumping(false);
    }
}

}  // namespace

// The unique_ptrs in the ride list and the sound map cannot be copied, so the copy is written out.
// Members not named here, _settings included, start from their defaults.
TubeSplineController::TubeSplineController(const TubeSplineController& other)
    : engine::Component(other),
      _splineComputer(other._splineComputer),
      _tubeBulgeController(other._tubeBulgeController),
      _tubeStartEnd(other._tubeStartEnd),
      _tubeEndEnd(other._tubeEndEnd) {}

TubeSplineController::~TubeSplineController() = default;

void TubeSplineController::Start() {
    EnsureRuntime();
    if (const engine::SplineComputer* spline = _splineComputer.Get()) _cachedSplineLength = spline->CalculateLength();
}

// Called from Start and again from StartMovement, so a ride requested before Start still finds its
// helpers. Parts that exist are kept, and with them the protections already counting down; a
// missing audio manager is looked up again.
void TubeSplineController::EnsureRuntime() {
    if (!_exitProtection) _exitProtection.emplace();
    if (!_animationHandler) _animationHandler.emplace(_settings);
    if (!_audioManager.Get()) _audioManager = AudioManager::Instance();
}

bool TubeSplineController::IsActorInTube(const ActorHandle& actor) const {
    const engine::GameObject* object = actor.SceneObject();
    return object && FindRide(object);
}

bool TubeSplineController::IsActorRecentlyExited(const ActorHandle& actor) const {
    const engine::GameObject* object = actor.SceneObject();
    // Until EnsureRuntime has run there is no protection list, and no bike can have left the tube
    // yet.
    return object && _exitProtection && _exitProtection->IsProtected(object);
}

TubeMovement* TubeSplineController::FindRide(const engine::GameObject* bike) const {
    // A ride whose bike was destroyed also has a null Bike(), so a null argument would otherwise
    // match it.
    if (!bike) return nullptr;
    for (const auto& ride : _activeMovements)
        if (ride->Bike() == bike) return ride.get();
    return nullptr;
}

const TubeMovementSoundController* TubeSplineController::SoundController(const TubeMovement& ride) const {
    auto it = _soundControllers.find(&ride);
    return it == _soundControllers.end() ? nullptr : it->second.get();
}

void TubeSplineController::StartMovement(const ActorHandle& actor, bool fromStart) {
    engine::GameObject* object = actor.SceneObject();
    engine::Rigidbody* body = actor.Rigidbody();
    BikeController* bike = actor.BikeController();
    const engine::SplineComputer* spline = _splineComputer.Get();
    // Without any of these a ride could never be placed, tweened or given back its controls.
    if (!object || !body || !bike || !spline || FindRide(object)) return;
    EnsureRuntime();

    auto ride = std::make_unique<TubeMovement>(object, body, bike, fromStart);
    // A kinematic body is not moved by forces, so gravity and collisions do not pull the bike off
    // the path while Advance sets its transform.
    body->SetIsKinematic(true);
    bike->LockMovement(true);
    bike->LockJumping(true);

    // SplinePercent is still 0 or 1 here, so this samples the path at the entry end, where the
    // tween takes the bike.
    const engine::SplineSample sample = spline->Evaluate(ride->SplinePercent);
    engine::GameObject* entryEnd = fromStart ? _tubeStartEnd.Get() : _tubeEndEnd.Get();
    _animationHandler->PlayEndWiggle(entryEnd);
    if (AudioManager* audio = _audioManager.Get()) PlayEndSound(audio->GetClips().tubeIn(), entryEnd);

    // The callback runs later, when the tube may be destroyed or the ride removed. It therefore
    // carries a Ref and the bike's id rather than the ride's address, and simply finds no match if
    // the ride is over.
    const int64_t bikeId = object->GetInstanceID();
    _animationHandler->PlayEntryAnimation(actor, sample, fromStart,
                                          [self = engine::Ref<TubeSplineController>(this), bikeId] {
                                              TubeSplineController* tube = self.Get();
                                              if (!tube) return;
                                              for (const auto& r : tube->_activeMovements)
                                                  if (r->Bike() && r->Bike()->GetInstanceID() == bikeId)
                                                      r->IsAnimating = false;
                                          });

    // Moving the unique_ptr into the vector, or the vector growing later, does not move the ride
    // itself. Its address can therefore key the maps, and the sound controller can hold a
    // reference to it.
    TubeMovement& added = *ride;
    _activeMovements.push_back(std::move(ride));
    AudioManager* audio = _audioManager.Get();
    // Without an audio manager the controller is still made, with a null clip, and plays nothing.
    _soundControllers[&added] = std::make_unique<TubeMovementSoundController>(
        added, audio ? audio->GetClips().tubeMovement() : nullptr, audio, spline);
    // The token is stored with a Ref to its interactor, because Remove needs both to unsubscribe.
    if (CheckpointInteractor* interactor = object->GetComponent<CheckpointInteractor>())
        _skipSubscriptions[&added] = {engine::Ref<CheckpointInteractor>(interactor),
                                      interactor->onBeforeSkip.Add(this, &TubeSplineController::OnBeforeSkip)};
    if (DangerZoneDetector* detector = object->GetComponent<DangerZoneDetector>())
        _deathSubscriptions[&added] = {engine::Ref<DangerZoneDetector>(detector),
                                       detector->onDied.Add(this, &TubeSplineController::OnRiderDied)};
}

// The event does not say who died, so the detector of each subscribed ride is asked. This relies
// on isAlive() being false already when onDied is raised.
void TubeSplineController::OnRiderDied() {
    for (size_t i = _activeMovements.size(); i-- > 0;) {
        // Removing ride i leaves i - 1 in range; the check covers a call inside Interrupt that
        // ends further rides.
        if (i >= _activeMovements.size()) continue;
        TubeMovement& ride = *_activeMovements[i];
        auto death = _deathSubscriptions.find(&ride);
        if (death == _deathSubscriptions.end()) continue;
        const DangerZoneDetector* detector = death->second.detector.Get();
        if (detector && !detector->isAlive()) Interrupt(ride, false);
    }
}

// This event names no rider either. A subscription entry marks a ride for release, so a bike
// without a CheckpointInteractor rides on.
void TubeSplineController::OnBeforeSkip() {
    for (size_t i = _activeMovements.size(); i-- > 0;) {
        if (i >= _activeMovements.size()) continue;
        TubeMovement& ride = *_activeMovements[i];
        if (_skipSubscriptions.count(&ride)) Interrupt(ride);
    }
}

void TubeSplineController::Update() {
    // EnsureRuntime runs before the first ride is added, so without a protection list there is
    // nothing to advance.
    if (!_exitProtection) return;
    // Counted down before the rides move, so a bike that finishes below keeps its full time until
    // the next frame.
    _exitProtection->Update(engine::Time::deltaTime());

    const engine::SplineComputer* spline = _splineComputer.Get();
    // Gathered before the rides advance, so the bulges trail them by one frame. The list is sent
    // even when empty, which is how the last bulge goes away.
    _bulgePositions.clear();
    for (const auto& ride : _activeMovements)
        _bulgePositions.push_back(ride->SplinePercent);
    if (TubeBulgeController* bulges = _tubeBulgeController.Get())
        bulges->UpdateBulgesFromPositions(spline, _bulgePositions);

    const float distance = _settings.movementSpeed * engine::Time::deltaTime();
    for (size_t i = _activeMovements.size(); i-- > 0;) {
        TubeMovement& ride = *_activeMovements[i];
        // A bike that left the scene mid-ride has nothing left to carry.
        if (!ride.Bike()) {
            // The returned pointer is dropped, which destroys the ride, so `ride` must not be
            // touched afterwards.
            Remove(ride);
            continue;
        }
        if (!ride.IsAnimating && Advance(ride, distance)) Finish(ride);
    }
    // Runs after the rides have moved, so a sound is placed at this frame's position; rides that
    // ended above no longer have an entry.
    for (auto& [ride, sound] : _soundControllers)
        sound->Update();
}

bool TubeSplineController::Advance(TubeMovement& ride, float distance) {
    const engine::SplineComputer* spline = _splineComputer.Get();
    // A frame with no elapsed time leaves the ride where it is. Without a path it never counts as
    // arrived, and Finish depends on that.
    if (distance <= 0 || !spline) return false;
    const float p =
        spline->Travel(ride.SplinePercent, distance,
                       ride.IsMovingForward ? engine::SplineDirection::Forward : engine::SplineDirection::Backward);
    // A result a rounding error short of the end counts as arrival, and the position is then set
    // to exactly 1 or 0.
    const bool arrived = ride.IsMovingForward ? (p >= 1 || engine::Mathf::Approximately(p, 1))
                                              : (p <= 0 || engine::Mathf::Approximately(p, 0));
    ride.SplinePercent = arrived ? (ride.IsMovingForward ? 1.0f : 0.0f) : engine::Mathf::Clamp01(p);
    const engine::SplineSample sample = spline->Evaluate(ride.SplinePercent);
    engine::Transform* transform = ride.Bike()->GetTransform();
    transform->SetPosition(sample.position);
    transform->SetRotation(RideRotation(sample, ride.IsMovingForward));
    return arrived;
}

void TubeSplineController::Finish(TubeMovement& finishing) {
    // `ride` now owns what `finishing` refers to and keeps it alive to the end of this method,
    // although it has left the list.
    const std::unique_ptr<TubeMovement> ride = Remove(finishing);
    engine::GameObject* object = ride->Bike();
    const engine::SplineComputer* spline = _splineComputer.Get();
    // Needs a path and a living bike: Update has just checked the bike, and Advance returns true
    // only with a path.
    const engine::SplineSample sample = spline->Evaluate(ride->SplinePercent);
    object->GetTransform()->SetPosition(sample.position);
    object->GetTransform()->SetRotation(sample.rotation);

    engine::GameObject* exitEnd = ride->IsMovingForward ? _tubeEndEnd.Get() : _tubeStartEnd.Get();
    _animationHandler->PlayEndWiggle(exitEnd);

    if (engine::Rigidbody* body = ride->Rigidbody()) {
        // Made dynamic before the push, since a kinematic body ignores forces. The velocity is
        // cleared so that the push alone sets the exit speed.
        body->SetIsKinematic(false);
        body->SetVelocity(engine::Vector3::zero());
        const engine::Vector3 direction = ride->IsMovingForward ? sample.forward : -sample.forward;
        // VelocityChange ignores mass, so from rest the bike leaves at exitPushForce whatever it
        // weighs.
        body->AddForce(direction * _settings.exitPushForce, engine::ForceMode::VelocityChange);
    }
    // The bike now stands at an end whose trigger could start a ride straight back, so its
    // protection begins in the same frame.
    _exitProtection->RegisterExit(object, _settings.exitProtectionTime);
    if (AudioManager* audio = _audioManager.Get()) PlayEndSound(audio->GetClips().tubeOut(), exitEnd);
    // The controls are given back below without waiting for this animation to end.
    _animationHandler->PlayExitAnimation(object, 1.0f, {});
    Unlock(*ride);
}

void TubeSplineController::Interrupt(TubeMovement& interrupted, bool freeBody) {
    const std::unique_ptr<TubeMovement> ride = Remove(interrupted);
    if (engine::GameObject* object = ride->Bike()) {
        // Stopped before the scale is set, or the tween's next step would overwrite it.
        if (_animationHandler) _animationHandler->StopAnimation(object);
        object->GetTransform()->SetLocalScale(engine::Vector3::one());
    }
    if (engine::Rigidbody* body = ride->Rigidbody(); body && freeBody) body->SetIsKinematic(false);
    Unlock(*ride);
}

// The ride must be in the list, because the search result is used directly. A caller that discards
// the returned pointer destroys the ride.
std::unique_ptr<TubeMovement> TubeSplineController::Remove(const TubeMovement& ride) {
    auto it = std::find_if(_activeMovements.begin(), _activeMovements.end(),
                           [&](const std::unique_ptr<TubeMovement>& r) { return r.get() == &ride; });
    // Moved out before the erase, which would otherwise destroy the ride while its address is
    // still needed as a key and its sound controller still refers to it.
    std::unique_ptr<TubeMovement> taken = std::move(*it);
    _activeMovements.erase(it);
    if (auto sound = _soundControllers.find(taken.get()); sound != _soundControllers.end()) {
        // Dropping the controller does not stop its sound, so that is done first.
        sound->second->Cleanup();
        _soundControllers.erase(sound);
    }
    if (auto skip = _skipSubscriptions.find(taken.get()); skip != _skipSubscriptions.end()) {
        // Null when the interactor was destroyed with its bike; then only the map entry is left to
        // drop.
        if (CheckpointInteractor* interactor = skip->second.interactor.Get())
            interactor->onBeforeSkip.Remove(skip->second.token);
        _skipSubscriptions.erase(skip);
    }
    if (auto death = _deathSubscriptions.find(taken.get()); death != _deathSubscriptions.end()) {
        if (DangerZoneDetector* detector = death->second.detector.Get()) detector->onDied.Remove(death->second.token);
        _deathSubscriptions.erase(death);
    }
    return taken;
}

void TubeSplineController::PlayEndSound(engine::AudioClip* clip, const engine::GameObject* end) {
    AudioManager* audio = _audioManager.Get();
    if (!audio || !clip) return;
    // With no end object set, the sound comes from the tube's own position.
    const engine::Vector3 position = end ? end->GetTransform()->GetPosition() : GetTransform()->GetPosition();
    audio->Play3DSound(clip, position, EndSoundPitch());
}

// Each Interrupt takes the last ride off the list, so the loop ends once the list is empty.
void TubeSplineController::OnDestroy() {
    if (_animationHandler) _animationHandler->Cleanup();
    if (_exitProtection) _exitProtection->Clear();
    // Riders still inside get their bikes back as after a skip, rather than staying locked, kinematic and small.
    while (!_activeMovements.empty())
        Interrupt(*_activeMovements.back());
    for (auto& [ride, sound] : _soundControllers)
        sound->Cleanup();
    _soundControllers.clear();
}

}  // namespace game
