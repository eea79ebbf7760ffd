#pragma once
// A bar any bike can ride into: the rider grabs it with both hands, the bike swings round it and is thrown off
// the far side, harder for a faster entry. One grab state per bike, so several can hang on the bar at once.
//
// A grab is given up, controls and body handed back, when the bar goes away, when the player skips to the next
// checkpoint (the swing would drag the bike back) and when the bike dies (its body is then left to the life
// state).
#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Ease.h"
#include "player/bargrab/BikeGrabState.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class BarGrabController : public engine::Component {
    ENGINE_COMPONENT(BarGrabController)
public:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    ///@name Geometry
    /// The box's world centre, or the object's position without a box.
    engine::Vector3 GetBarCenter() const;
    /// The box's length along the bar (its x size times the world x scale); 0 without a box.
    float GetBarLength() const;
    /// `duration` shortened for a bike that entered above its reference speed.
    float GetAdjustedDuration(float duration, const BikeGrabState& state) const;
    /// A bike is the player's unless its root carries a BotAI.
    static bool IsPlayer(const BikeController& bike);

    /// The bike's state, or null before its first contact.
    const BikeGrabState* StateOf(const BikeController* bike) const;

    ///@name Set on the template
    float _handSpacing = 0.5f;
    float _grabOffsetDistance = 1;
    float _alignDuration = 0.35f;
    engine::Ease _alignEase = engine::Ease::OutCubic;
    float _grabRollAngle = 0;
    float _endAngle = 0;
    float _handMoveDuration = 0.35f;
    engine::Ease _handMoveEase = engine::Ease::OutQuad;
    float _rotationDuration = 1;
    engine::Ease _flipEase = engine::Ease::Linear;
    engine::AnimationCurve _flipCurve;
    float _exitPushForce = 10;
    float _exitForceVelocityMultiplier = 0.5f;
    engine::Vector3 _exitPushDirection{0, 0, 1};
    float _grabCooldown = 2;

private:
    struct Subscriptions {
        engine::Ref<CheckpointInteractor> interactor;
        engine::EventToken skip;
        engine::Ref<DangerZoneDetector> detector;
        engine::EventToken death;
    };

    BikeController* BikeOf(engine::Collider& other) const;
    void StartGrab(BikeGrabState& state);
    void CalculateGrabPoints(BikeGrabState& state) const;
    void StartAlignToBar(BikeGrabState& state);
    void StartFlip(BikeGrabState& state);
    void CompleteGrab(BikeGrabState& state);
    void ResetCurrentBikeState(BikeGrabState& state);
    void ExtractCameraTarget(BikeGrabState& state);
    void RestoreCameraTarget(BikeGrabState& state, bool instantly);
    /// Lets go at once: hands and camera target back, controls and gravity back, the body dynamic unless
    /// `keepBody`.
    void AbortGrab(int64_t bikeId, bool keepBody);
    void Subscribe(BikeGrabState& state);
    void Unsubscribe(int64_t bikeId);
    void RestoreHands(BikeGrabState& state);
    BikeGrabState* Find(int64_t bikeId);

    engine::Ref<engine::BoxCollider> _barCollider;
    std::map<int64_t, BikeGrabState> _bikeStates;
    std::map<int64_t, Subscriptions> _subscriptions;
};

}  // namespace game
