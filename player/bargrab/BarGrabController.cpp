/*
 * Catches bikes that enter a bar's trigger, swings them round it and launches them with a force
 * that grows with their entry speed. OnTriggerEnter leads to StartGrab, whose align tween ends in
 * StartFlip, whose tween ends in CompleteGrab; a skip, a death or the bar's destruction goes
 * through AbortGrab instead. Progress is kept per bike id in _bikeStates, and event handlers in
 * _subscriptions. IsGrabbing set with CanRelease clear marks a grab in progress, which AbortGrab
 * may still undo. After CompleteGrab both are set, and the state is reset when the bike's last
 * collider leaves.
 */
#include "player/bargrab/BarGrabController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformTweens.h"
#include "party/bots/BotAI.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game {

FW_REGISTER_COMPONENT(BarGrabController, FW_FIELD(_handSpacing), FW_FIELD(_grabOffsetDistance),
                      FW_FIELD(_alignDuration), FW_FIELD(_alignEase), FW_FIELD(_grabRollAngle), FW_FIELD(_endAngle),
                      FW_FIELD(_handMoveDuration), FW_FIELD(_handMoveEase), FW_FIELD(_rotationDuration),
                      FW_FIELD(_flipEase), FW_FIELD(_flipCurve), FW_FIELD(_exitPushForce),
                      FW_FIELD(_exitForceVelocityMultiplier), FW_FIELD(_exitPushDirection), FW_FIELD(_grabCooldown))

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Compared with squared lengths, so it stands for a length of about 0.001.
constexpr float kNearlyZero = 1e-6f;
constexpr const char* kCameraTargetPath = "Bikes/CameraTarget";

// Leaves the part of v at right angles to the axis, which must have unit length: (3, 4, 0) along
// (1, 0, 0) becomes (0, 4, 0).
Vector3 RemoveAlong(Vector3 v, Vector3 axis) {
    return v - axis * Vector3::Dot(v, axis);
}

Transform* HandTarget(const engine::Ref<engine::TwoBoneIKConstraint>& ik) {
    const engine::TwoBoneIKConstraint* c = ik.Get();
    return c ? c->GetTarget() : nullptr;
}

}  // namespace

void BarGrabController::Awake() {
    _barCollider = GetComponent<engine::BoxCollider>();
    if (!_barCollider.Get()) engine::Debug::LogError("BarGrabController requires a BoxCollider to function.", this);
}

Vector3 BarGrabController::GetBarCenter() const {
    const engine::BoxCollider* box = _barCollider.Get();
    // The collider's center is in local space and has to be transformed; without a collider the
    // bar's own position stands in.
    return box ? GetTransform()->TransformPoint(box->GetCenter()) : GetTransform()->GetPosition();
}

float BarGrabController::GetBarLength() const {
    const engine::BoxCollider* box = _barCollider.Get();
    // The bar runs along its local x. The absolute value covers mirrored scales: size 4 at scale
    // -0.5 gives a length of 2.
    return box ? std::fabs(box->GetSize().x * GetTransform()->GetLossyScale().x) : 0.0f;
}

// A bike with a speed ratio above 1 gets shorter tweens: 0.6 s at ratio 1.5 becomes 0.4 s. Ratios
// of 1 or less leave the duration alone, so a slow bike isn't held longer and a ratio of zero
// never divides.
float BarGrabController::GetAdjustedDuration(float duration, const BikeGrabState& state) const {
    return state.MaxHorizontalSpeedPercentage > 1 ? duration / state.MaxHorizontalSpeedPercentage : duration;
}

bool BarGrabController::IsPlayer(const BikeController& bike) {
    // A bike counts as a player's when its root carries no BotAI.
    return !bike.GetGameObject()->GetTransform()->GetRoot()->GetGameObject()->GetComponent<BotAI>();
}

const BikeGrabState* BarGrabController::StateOf(const BikeController* bike) const {
    if (!bike) return nullptr;
    auto it = _bikeStates.find(bike->GetInstanceID());
    return it == _bikeStates.end() ? nullptr : &it->second;
}

BikeGrabState* BarGrabController::Find(int64_t bikeId) {
    auto it = _bikeStates.find(bikeId);
    return it == _bikeStates.end() ? nullptr : &it->second;
}

BikeController* BarGrabController::BikeOf(engine::Collider& other) const {
    // Looks on the root, so the many colliders of one bike all lead to the same BikeController,
    // and colliders of other objects give null.
    return other.GetTransform()->GetRoot()->GetGameObject()->GetComponent<BikeController>();
}

void BarGrabController::OnTriggerEnter(engine::Collider& other) {
    if (!IsEnabled()) return;
    BikeController* bike = BikeOf(other);
    if (!bike) return;
    BikeGrabState& state = _bikeStates[bike->GetInstanceID()];
    state.Bike = bike;
    // Counts the bike's colliders inside the trigger. It is raised before the cooldown check, so
    // that entries which start no grab are still matched by their exits.
    state.OverlapCount = state.OverlapCount < 0 ? 1 : state.OverlapCount + 1;
    // IsGrabbing stays set after the launch until OnTriggerExit resets the state, which keeps a
    // departing bike from being caught again by another of its colliders.
    if (engine::Time::time() - state.LastGrabTime < _grabCooldown || state.IsGrabbing) return;
    const engine::Rigidbody* body = bike->Rigidbody();
    // Read before StartGrab makes the body kinematic; CompleteGrab adds it to the launch.
    state.InitialVelocityMagnitude = body ? body->GetVelocity().Magnitude() : 0.0f;
    state.MaxHorizontalSpeedPercentage = bike->MaxHorizontalSpeedPercentage();
    StartGrab(state);
}

void BarGrabController::OnTriggerExit(engine::Collider& other) {
    BikeController* bike = BikeOf(other);
    if (!bike) return;
    BikeGrabState* state = Find(bike->GetInstanceID());
    if (!state) return;
    state->OverlapCount = std::max(0, state->OverlapCount - 1);
    // Exits during the turn are counted but don't reset anything, because CanRelease is clear
    // until CompleteGrab. Resetting then would kill the running tweens and leave the bike locked.
    if (state->OverlapCount == 0 && state->CanRelease) ResetCurrentBikeState(*state);
}

void BarGrabController::StartGrab(BikeGrabState& state) {
    // Stamped before the rider check, so a bike without a rider also waits out the cooldown before
    // the next try.
    state.LastGrabTime = engine::Time::time();
    BikeController* bike = state.Bike.Get();
    SkinChangeController* skins =
        bike ? bike->GetGameObject()->GetComponentInChildren<SkinChangeController>(true) : nullptr;
    PlayerSkinComponent* rider = skins ? skins->CurrentPlayer() : nullptr;
    if (!rider) return;

    engine::Rigidbody* body = bike->Rigidbody();
    const Vector3 velocity = body ? body->GetVelocity() : Vector3::zero();
    // A bike that is almost at rest has no usable direction; the zero vector makes the dot product
    // 0, which counts as forward.
    const Vector3 unit = velocity.SqrMagnitude() > kNearlyZero ? velocity.Normalized() : Vector3::zero();
    // 1 when the bike travels along the bar's forward, -1 against it. The sign mirrors the hand
    // sides, the facing, the end angle and the exit push, so one set of values serves both
    // directions.
    state.RotationDirection = Vector3::Dot(unit, GetTransform()->GetForward()) >= 0 ? 1.0f : -1.0f;
    state.IsGrabbing = true;
    state.CanRelease = false;

    // This switch, the two locks and the body settings below are all given back by CompleteGrab or
    // AbortGrab.
    bike->updateEnabled = false;
    bike->LockMovement(true);
    bike->LockJumping(true);
    if (body) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    if (engine::Animator* animator = skins->CurrentPlayerAnimator()) animator->SetBool("IsGrounded", false);

    // Either target may be null when the rider lacks that chain; the later steps skip such a hand
    // and the grab goes on.
    state.LeftHand = HandTarget(rider->LeftHand);
    state.RightHand = HandTarget(rider->RightHand);
    for (auto [hand, parent] : {std::pair{&state.LeftHand, &state.LeftHandOriginalParent},
                                std::pair{&state.RightHand, &state.RightHandOriginalParent}}) {
        // The targets stay under their own parents, placed in world space by the tweens: under the bar they would
        // go down with it, and a destruction can no longer hand them back.
        if (Transform* t = hand->Get()) *parent = t->GetParent();
    }
    // Needs RotationDirection from above, and has to run before StartAlignToBar, which places the
    // bike by GrabCenter.
    CalculateGrabPoints(state);
    state.AlignTween.Kill();
    StartAlignToBar(state);
    Subscribe(state);

    const engine::GameObject* link = GetGameObject();
    for (auto [hand, point] : {std::pair{state.LeftHand.Get(), state.LeftHandGrabPosition},
                               std::pair{state.RightHand.Get(), state.RightHandGrabPosition}}) {
        // The tweens aim at fixed world positions computed once for this grab, not at transforms
        // that could move.
        if (!hand) continue;
        engine::DOMove(hand, point, _handMoveDuration).SetEase(_handMoveEase).SetLink(link);
        engine::DORotateQuaternion(hand, state.GrabRotation, _handMoveDuration).SetEase(_handMoveEase).SetLink(link);
    }
}

void BarGrabController::CalculateGrabPoints(BikeGrabState& state) const {
    const BikeController* bike = state.Bike.Get();
    if (!bike || !_barCollider.Get()) return;
    const Transform* bar = GetTransform();
    const Vector3 axis = bar->GetRight().Normalized();
    const Vector3 center = GetBarCenter();
    const float halfSpacing = _handSpacing / 2;
    // Keeps both hands on the bar. With length 4 and spacing 1 the limit is 1.5, so a bike 1.8
    // along the bar is held at 1.5 with its hands at 1 and 2. A bar shorter than the spacing gives
    // 0, which puts the grab at the center and keeps the clamp's bounds in order.
    const float limit = std::max(0.0f, GetBarLength() / 2 - halfSpacing);
    const float t =
        std::clamp(Vector3::Dot(axis, bike->GetTransform()->GetRoot()->GetPosition() - center), -limit, limit);
    state.GrabCenter = center + axis * t;
    // The sign swaps the sides for a bike coming the other way, so the left target stays on the
    // rider's left.
    state.LeftHandGrabPosition = state.GrabCenter - axis * halfSpacing * state.RotationDirection;
    state.RightHandGrabPosition = state.GrabCenter + axis * halfSpacing * state.RotationDirection;
    // The facing is applied first, then the roll about the bar, whose sign follows the direction
    // too.
    state.GrabRotation = Quaternion::AngleAxis(_grabRollAngle * state.RotationDirection, axis) *
                         Quaternion::LookRotation(bar->GetForward() * state.RotationDirection, bar->GetUp());
}

// Works out the root pose that hangs the rider from the grab center with the root's right side
// along the bar, then tweens the root there. It is solved in two steps: first line up the axis,
// then find the angle about it.
void BarGrabController::StartAlignToBar(BikeGrabState& state) {
    BikeController* bike = state.Bike.Get();
    SkinChangeController* skins =
        bike ? bike->GetGameObject()->GetComponentInChildren<SkinChangeController>(true) : nullptr;
    PlayerSkinComponent* rider = skins ? skins->CurrentPlayer() : nullptr;
    if (!rider) return;
    Transform* root = bike->GetTransform()->GetRoot();
    const Transform* bar = GetTransform();
    const Vector3 signedAxis = bar->GetRight().Normalized() * state.RotationDirection;
    const Vector3 riderPosition = rider->GetTransform()->GetPosition();

    // The rider's up should point at the bar, seen across the bar. When the rider is already on
    // the bar's line this has no length, and the bar's up is used.
    Vector3 wantedUp = RemoveAlong(state.GrabCenter - riderPosition, signedAxis);
    wantedUp = wantedUp.SqrMagnitude() < kNearlyZero ? bar->GetUp() : wantedUp.Normalized();
    const Quaternion base = Quaternion::FromToRotation(Vector3::right(), signedAxis);
    // Taken in root space, so a rider model that leans relative to the root still ends up hanging
    // straight.
    Vector3 localUp = root->InverseTransformDirection(rider->GetTransform()->GetUp());
    if (localUp.SqrMagnitude() < kNearlyZero) localUp = Vector3::up();
    const Vector3 riderUp = RemoveAlong(base * localUp, signedAxis);
    const Vector3 wanted = RemoveAlong(wantedUp, signedAxis);
    Quaternion target = base;
    // Turning about the signed axis brings the rider's up onto the wanted one without disturbing
    // the right side set by base. If either vector has no part across the axis there is no angle
    // to measure, and base is kept.
    if (riderUp.SqrMagnitude() > kNearlyZero && wanted.SqrMagnitude() > kNearlyZero)
        target = Quaternion::AngleAxis(Vector3::SignedAngle(riderUp, wanted, signedAxis), signedAxis) * base;

    const Vector3 localRider = root->InverseTransformPoint(riderPosition);
    // Solves for the root so that the rider ends _grabOffsetDistance below the grab center, along
    // its own up. With the center at (0, 3, 0), no rotation, distance 1 and the rider 0.5 above
    // the root, the root goes to (0, 1.5, 0) and the rider to (0, 2, 0).
    const Vector3 targetPosition = state.GrabCenter - target * localUp * _grabOffsetDistance - target * localRider;

    const Vector3 fromPosition = root->GetPosition();
    const Quaternion fromRotation = root->GetRotation();
    const engine::Ref<Transform> moved(root);
    engine::Tween tween = engine::DOVirtual::Float(0, 1, GetAdjustedDuration(_alignDuration, state), [=](float t) {
        if (Transform* r = moved.Get()) {
            // Unclamped, so an ease or curve that overshoots past 1 is followed beyond the target
            // instead of being cut off.
            r->SetPosition(Vector3::LerpUnclamped(fromPosition, targetPosition, t));
            r->SetRotation(Quaternion::SlerpUnclamped(fromRotation, target, t));
        }
    });
    // A _flipCurve with keys shapes the alignment as well as the flip; the separate eases count
    // only when it is empty.
    if (_flipCurve.length() > 0)
        tween.SetEase(_flipCurve);
    else
        tween.SetEase(_alignEase);
    const int64_t bikeId = bike->GetInstanceID();
    const engine::Ref<BarGrabController> self(this);
    state.AlignTween = tween.SetLink(GetGameObject()).OnComplete([self, bikeId] {
        BarGrabController* bar = self.Get();
        BikeGrabState* s = bar ? bar->Find(bikeId) : nullptr;
        if (!s || !s->Bike.Get()) return;
        // The tween is finished, so its handle is dropped before the flip begins.
        s->AlignTween = {};
        s->CanRelease = false;
        // Has to come before StartFlip: still under the root, the camera target would be carried
        // round with the bike. Bots keep theirs attached.
        if (IsPlayer(*s->Bike.Get())) bar->ExtractCameraTarget(*s);
        bar->StartFlip(*s);
    });
}

void BarGrabController::ExtractCameraTarget(BikeGrabState& state) {
    const BikeController* bike = state.Bike.Get();
    Transform* target = bike ? bike->GetTransform()->GetRoot()->Find(kCameraTargetPath) : nullptr;
    if (!target) return;
    state.CameraTarget = target;
    // Parent and local pose are recorded before detaching, as they can't be read back from a
    // target without a parent.
    state.CameraTargetOriginalParent = target->GetParent();
    state.CameraTargetLocalPosition = target->GetLocalPosition();
    state.CameraTargetLocalRotation = target->GetLocalRotation();
    // Keeps the world pose, so the camera doesn't jump; the tween below then lifts it by one unit.
    target->SetParent(nullptr, true);
    engine::DOMoveY(target, target->GetPosition().y + 1, 0.2f).SetLink(GetGameObject());
}

void BarGrabController::RestoreCameraTarget(BikeGrabState& state, bool instantly) {
    Transform* target = state.CameraTarget.Get();
    // Null for bots and after an earlier restore, so calling this again does nothing.
    if (!target) return;
    // The lift may still be running and would go on writing a world height after the target is
    // back under the bike.
    engine::DOTween::Kill(target);
    target->SetParent(state.CameraTargetOriginalParent.Get(), true);
    // An abort snaps the target back at once, while a completed grab lets it glide back in 0.2 s.
    if (instantly) {
        target->SetLocalPosition(state.CameraTargetLocalPosition);
        target->SetLocalRotation(state.CameraTargetLocalRotation);
    } else {
        engine::DOLocalMove(target, state.CameraTargetLocalPosition, 0.2f);
    }
    state.CameraTarget = nullptr;
}

void BarGrabController::StartFlip(BikeGrabState& state) {
    state.FlipTween.Kill();
    BikeController* bike = state.Bike.Get();
    if (!bike) return;
    Transform* root = bike->GetTransform()->GetRoot();
    const Vector3 pivot = state.GrabCenter;
    const Vector3 axis = GetTransform()->GetRight().Normalized();
    // Without the part along the bar, the angle below is measured purely in the plane of the turn.
    const Vector3 offset = RemoveAlong(root->GetPosition() - pivot, axis);
    // Zero when the root hangs straight below the bar. A root already 20 degrees round in the
    // direction of the turn, with an end angle of 270, travels only the remaining 250.
    const float startAngle = Vector3::SignedAngle(-GetTransform()->GetUp(), offset.Normalized(), axis);

    struct Held {
        engine::Ref<Transform> transform;
        Vector3 offset;
        Quaternion rotation;
    };
    // Unlike the offset above, these keep the part along the bar, so the bike doesn't slide
    // sideways. The root comes first and the hands after it, so each hand's world pose is written
    // last and isn't shifted by its parent moving.
    std::vector<Held> held{{root, root->GetPosition() - pivot, root->GetRotation()}};
    for (Transform* hand : {state.LeftHand.Get(), state.RightHand.Get()})
        if (hand) held.push_back({hand, hand->GetPosition() - pivot, hand->GetRotation()});

    const int64_t bikeId = bike->GetInstanceID();
    const engine::Ref<BarGrabController> self(this);
    engine::Tween tween = engine::DOVirtual::Float(startAngle, _endAngle * state.RotationDirection,
                                                   GetAdjustedDuration(_rotationDuration, state), [=](float angle) {
                                                       // The tween runs over absolute angles, so the start
                                                       // is subtracted; the first step is then no turn at
                                                       // all and the motion begins without a jump.
                                                       const Quaternion r =
                                                           Quaternion::AngleAxis(angle - startAngle, axis);
                                                       for (const Held& h : held)
                                                           if (Transform* t = h.transform.Get()) {
                                                               t->SetPosition(pivot + r * h.offset);
                                                               t->SetRotation(r * h.rotation);
                                                           }
                                                   });
    if (_flipCurve.length() > 0)
        tween.SetEase(_flipCurve);
    else
        tween.SetEase(_flipEase);
    state.FlipTween = tween.SetLink(GetGameObject()).OnComplete([self, bikeId] {
        BarGrabController* bar = self.Get();
        if (BikeGrabState* s = bar ? bar->Find(bikeId) : nullptr) bar->CompleteGrab(*s);
    });
}

void BarGrabController::RestoreHands(BikeGrabState& state) {
    for (auto [hand, parent] : {std::pair{state.LeftHand.Get(), state.LeftHandOriginalParent.Get()},
                                std::pair{state.RightHand.Get(), state.RightHandOriginalParent.Get()}}) {
        if (!hand) continue;
        // A tween still running would move the target off the pose set below.
        engine::DOTween::Kill(hand);
        hand->SetParent(parent, true);
        // The resting pose of a hand target is its parent's origin with no rotation, so no earlier
        // pose needs saving.
        hand->SetLocalPosition(Vector3::zero());
        hand->SetLocalRotation(Quaternion());
    }
}

void BarGrabController::CompleteGrab(BikeGrabState& state) {
    state.FlipTween = {};
    // From here a skip or death must no longer abort this grab.
    Unsubscribe(state.Bike.Get() ? state.Bike.Get()->GetInstanceID() : -1);
    // Hands and camera are restored before the bike is checked, so they come back even if the bike
    // is gone.
    RestoreHands(state);
    RestoreCameraTarget(state, false);
    BikeController* bike = state.Bike.Get();
    if (!bike) return;
    if (engine::Rigidbody* body = bike->Rigidbody()) {
        // Must precede AddForce, which has no effect on a kinematic body.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        Vector3 local = _exitPushDirection.Normalized();
        // Only the part along the bar's forward is mirrored, so a bike is sent on the way it was
        // travelling while any upward part stays upward.
        local.z *= state.RotationDirection;
        const Vector3 direction = GetTransform()->TransformDirection(local);
        // With a force of 5, an entry speed of 12 and a multiplier of 0.5 the push is 11.
        // VelocityChange ignores mass, so this is the speed gained directly.
        const float size = _exitPushForce + state.InitialVelocityMagnitude * _exitForceVelocityMultiplier;
        body->AddForce(direction * size, engine::ForceMode::VelocityChange);
    }
    bike->LockMovement(false);
    bike->LockJumping(false);
    bike->updateEnabled = true;
    // Lets OnTriggerExit reset the state once the bike has left, and makes AbortGrab ignore it
    // from now on.
    state.CanRelease = true;
}

void BarGrabController::ResetCurrentBikeState(BikeGrabState& state) {
    // Killed before the state is overwritten, as the handles are lost with it and the tweens would
    // run on.
    state.AlignTween.Kill();
    state.FlipTween.Kill();
    // The grab time survives the reset, or the cooldown would be forgotten as soon as the bike
    // left the trigger.
    const double lastGrab = state.LastGrabTime;
    const engine::Ref<BikeController> bike = state.Bike;
    state = BikeGrabState{};
    state.Bike = bike;
    state.LastGrabTime = lastGrab;
}

void BarGrabController::Subscribe(BikeGrabState& state) {
    BikeController* bike = state.Bike.Get();
    if (!bike) return;
    const int64_t bikeId = bike->GetInstanceID();
    // Drops handlers from an earlier grab first; overwriting their tokens would leave them
    // attached for good.
    Unsubscribe(bikeId);
    engine::GameObject* root = bike->GetTransform()->GetRoot()->GetGameObject();
    Subscriptions& subs = _subscriptions[bikeId];
    if (CheckpointInteractor* interactor = root->GetComponentInChildren<CheckpointInteractor>(true)) {
        subs.interactor = interactor;
        subs.skip = interactor->onBeforeSkip.Add(this, [this, bikeId] { AbortGrab(bikeId, false); });
    }
    if (DangerZoneDetector* detector = root->GetComponentInChildren<DangerZoneDetector>(true)) {
        subs.detector = detector;
        subs.death = detector->onDied.Add(this, [this, bikeId] { AbortGrab(bikeId, true); });
    }
}

void BarGrabController::Unsubscribe(int64_t bikeId) {
    auto it = _subscriptions.find(bikeId);
    if (it == _subscriptions.end()) return;
    // The interactor or detector may have been destroyed with its bike, in which case there is
    // nothing to remove from it.
    if (CheckpointInteractor* interactor = it->second.interactor.Get())
        interactor->onBeforeSkip.Remove(it->second.skip);
    if (DangerZoneDetector* detector = it->second.detector.Get()) detector->onDied.Remove(it->second.death);
    _subscriptions.erase(it);
}

void BarGrabController::AbortGrab(int64_t bikeId, bool keepBody) {
    BikeGrabState* state = Find(bikeId);
    // Acts only on a grab in progress, so a late call can't take back a launch that has already
    // happened.
    if (!state || !state->IsGrabbing || state->CanRelease) return;
    Unsubscribe(bikeId);
    state->AlignTween.Kill();
    state->FlipTween.Kill();
    RestoreHands(*state);
    // Snapped back at once, without a glide.
    RestoreCameraTarget(*state, true);
    if (BikeController* bike = state->Bike.Get()) {
        // Gravity is the grab's to give back even when a death keeps the body kinematic: the respawn only makes
        // it dynamic again.
        if (engine::Rigidbody* body = bike->Rigidbody()) {
            if (!keepBody) body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
        bike->LockMovement(false);
        bike->LockJumping(false);
        bike->updateEnabled = true;
    }
    // Comes last, because the steps above still read the hands, parents and camera pose from the
    // state.
    ResetCurrentBikeState(*state);
}

void BarGrabController::OnDestroy() {
    std::vector<int64_t> grabbing;
    // The same condition AbortGrab checks: finished grabs have already given everything back.
    for (const auto& [id, state] : _bikeStates)
        if (state.IsGrabbing && !state.CanRelease) grabbing.push_back(id);
    for (int64_t id : grabbing)
        AbortGrab(id, false);
    // Clears handlers that the aborts didn't reach, since they capture this bar. Each call erases
    // the entry it is given, so the loop ends.
    while (!_subscriptions.empty())
        Unsubscribe(_subscriptions.begin()->first);
}

}  // namespace game
