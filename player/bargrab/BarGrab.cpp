/*
 * Takes a bike from first touch of the bar to being let go, with one Hold per bike kept in a map
 * under the bike's instance id. OnCharacterEnter freezes the bike and starts the hand tweens,
 * Approach draws the root in frame by frame, and StartSwing hands the root over to a tween whose
 * end calls Release. A skip, a death, a lost rider model or the bar's destruction lead to Release
 * as well. Callbacks carry the id instead of a Hold pointer and look the Hold up again, because
 * another ending may have erased it in the meantime.
 */
#include "player/bargrab/BarGrab.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformTweens.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game {

FW_REGISTER_COMPONENT(BarGrab, FW_FIELD(_leftHandGrabPoint), FW_FIELD(_rightHandGrabPoint), FW_FIELD(_handMoveDuration),
                      FW_FIELD(_handMoveEase), FW_FIELD(_handGrabDistanceThreshold), FW_FIELD(_rootApproachSpeed),
                      FW_FIELD(_rotationDuration), FW_FIELD(_rotationEase), FW_FIELD(_exitPushForce),
                      FW_FIELD(_exitPushDirection))

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

/// Puts the hand target on its grab point once its reach for it is over, so it stays there while the bike moves.
void Pin(Transform* target, const Transform* point, const engine::Tween& reach) {
    // While the reach tween runs it owns the target, and a second writer would cancel its easing.
    if (!target || !point || reach.IsActive()) return;
    target->SetPosition(point->GetPosition());
    target->SetRotation(point->GetRotation());
}

}  // namespace

BarGrab::Stage BarGrab::StageOf(const BikeController* bike) const {
    // A null bike, one never grabbed and one already released all read as None, since Release
    // erases the entry.
    if (!bike) return Stage::None;
    auto it = _holds.find(bike->GetInstanceID());
    return it == _holds.end() ? Stage::None : it->second.stage;
}

// The pointer stays good while other bikes come and go, as map nodes don't move, but it dangles
// once Release has run for this id.
BarGrab::Hold* BarGrab::Find(int64_t bikeId) {
    auto it = _holds.find(bikeId);
    return it == _holds.end() ? nullptr : &it->second;
}

void BarGrab::OnCharacterEnter(BikeController* character) {
    if (!IsEnabled() || !character) return;
    const int64_t bikeId = character->GetInstanceID();
    // Turning round the bar takes the bike's colliders out and back in: that is still the same grab.
    if (_holds.count(bikeId)) return;
    const SkinChangeController* skins = character->GetGameObject()->GetComponentInChildren<SkinChangeController>(true);
    const PlayerSkinComponent* rider = skins ? skins->CurrentPlayer() : nullptr;
    // Every check that can refuse the bike comes before the map entry and the locks, so a refused
    // bike is left untouched and may try again on its next entry.
    if (!rider || !_leftHandGrabPoint.Get() || !_rightHandGrabPoint.Get()) return;
    // Without both hand chains the hands could never be seen holding the bar, and the bike would hang for good.
    for (const engine::TwoBoneIKConstraint* chain : {rider->LeftHand.Get(), rider->RightHand.Get()})
        if (!chain || !chain->GetTarget() || !chain->GetTip()) return;

    // Creating the entry already puts the bike in the Reaching stage and makes further entries
    // return early.
    Hold& hold = _holds[bikeId];
    hold.bike = character;
    hold.left.chain = rider->LeftHand;
    hold.right.chain = rider->RightHand;
    hold.left.point = _leftHandGrabPoint;
    hold.right.point = _rightHandGrabPoint;

    // From here on the bike depends on Release to get its controls and its dynamic body back.
    character->LockMovement(true);
    character->LockJumping(true);
    // Kinematic while the bar holds it, or gravity and the wheels would fight the approach and the turn.
    if (engine::Rigidbody* body = character->Rigidbody()) body->SetIsKinematic(true);

    const engine::GameObject* link = GetGameObject();
    for (Hand* hand : {&hold.left, &hold.right}) {
        // No null checks here: the loop above has already refused riders without a chain, target
        // or tip.
        Transform* target = hand->chain.Get()->GetTarget();
        hand->target = target;
        // Saved before the tweens start, because Release writes exactly this pose back; read any
        // later it would be a half-reached one.
        hand->localPosition = target->GetLocalPosition();
        hand->localRotation = target->GetLocalRotation();
        const Transform* point = hand->point.Get();
        // Only the move is kept as the reach. The rotation below has the same duration, so Pin can
        // wait on this one tween for both. The goal is the point's position at this moment; if the
        // point has moved since, Pin makes up the difference afterwards.
        hand->reach =
            engine::DOMove(target, point->GetPosition(), _handMoveDuration).SetEase(_handMoveEase).SetLink(link);
        engine::DORotateQuaternion(target, point->GetRotation(), _handMoveDuration)
            .SetEase(_handMoveEase)
            .SetLink(link);
    }

    // Searched from the root, so that both components are found even when they sit beside the
    // character object and not under it.
    const engine::GameObject* root = character->GetTransform()->GetRoot()->GetGameObject();
    if (CheckpointInteractor* interactor = root->GetComponentInChildren<CheckpointInteractor>(true)) {
        hold.interactor = interactor;
        // A skip gives the body back as dynamic but without the exit push.
        hold.skip = interactor->onBeforeSkip.Add(this, [this, bikeId] { Release(bikeId, false, false); });
    }
    if (DangerZoneDetector* detector = root->GetComponentInChildren<DangerZoneDetector>(true)) {
        hold.detector = detector;
        // A death leaves the body kinematic, while the hands and controls are still handed back.
        hold.death = detector->onDied.Add(this, [this, bikeId] { Release(bikeId, false, true); });
    }
    hold.approach = StartRoutine(Approach(bikeId));
}

engine::Routine BarGrab::Approach(int64_t bikeId) {
    for (;;) {
        // Looked up afresh each frame, since a skip or death may have erased the Hold while the
        // routine was waiting. With no Hold, the Release below finds nothing and returns.
        Hold* hold = Find(bikeId);
        BikeController* bike = hold ? hold->bike.Get() : nullptr;
        const Transform* leftPoint = _leftHandGrabPoint.Get();
        const Transform* rightPoint = _rightHandGrabPoint.Get();
        const engine::TwoBoneIKConstraint* leftChain = hold ? hold->left.chain.Get() : nullptr;
        const engine::TwoBoneIKConstraint* rightChain = hold ? hold->right.chain.Get() : nullptr;
        const Transform* leftTip = leftChain ? leftChain->GetTip() : nullptr;
        const Transform* rightTip = rightChain ? rightChain->GetTip() : nullptr;
        if (!bike || !leftPoint || !rightPoint || !leftTip || !rightTip) {
            // The rider model or a grab point went away mid-reach: let go rather than hang there.
            Release(bikeId, false, false);
            co_return;
        }
        const Vector3 leftGoal = leftPoint->GetPosition();
        const Vector3 rightGoal = rightPoint->GetPosition();
        // Both hands have to be close enough in the same frame. With the default threshold of
        // 0.15, a left hand at 0.10 and a right hand at 0.20 keep the approach going.
        if (Vector3::Distance(leftTip->GetPosition(), leftGoal) <= _handGrabDistanceThreshold &&
            Vector3::Distance(rightTip->GetPosition(), rightGoal) <= _handGrabDistanceThreshold) {
            StartSwing(*hold);
            co_return;
        }

        Transform* root = bike->GetTransform()->GetRoot();
        // Serves as a distance for the move and as a fraction for the turn. At speed 5 and a frame
        // of 0.02 s it is 0.1: the root moves up to 0.1 units and turns a tenth of the angle still
        // left.
        const float step = _rootApproachSpeed * engine::Time::deltaTime();
        const Vector3 handsMid = (leftTip->GetPosition() + rightTip->GetPosition()) * 0.5f;
        // The root is shifted by the gap between the middle of the hands and the middle of the
        // grab points. With the hands' middle at (0, 1, 0) and the points' middle at (0, 3, 2),
        // the root's goal is its own position plus (0, 2, 2). This is worked out again each frame
        // because turning the root also moves the hands.
        const Vector3 wanted = root->GetPosition() + ((leftGoal + rightGoal) * 0.5f - handsMid);
        root->SetPosition(Vector3::MoveTowards(root->GetPosition(), wanted, step));
        const Transform* bar = GetTransform();
        root->SetRotation(
            Quaternion::Slerp(root->GetRotation(), Quaternion::LookRotation(bar->GetForward(), bar->GetUp()), step));
        // Pinned after the root has moved, or targets parented under the bike would be carried off
        // their points by this frame's step.
        Pin(hold->left.target.Get(), leftPoint, hold->left.reach);
        Pin(hold->right.target.Get(), rightPoint, hold->right.reach);
        co_await engine::NextFrame{};
    }
}

// Relies on Approach having just checked the bike and both grab points in the same frame, so they
// are used here without null checks.
void BarGrab::StartSwing(Hold& hold) {
    hold.stage = Stage::Swinging;
    BikeController* bike = hold.bike.Get();
    Transform* root = bike->GetTransform()->GetRoot();
    const Vector3 pivot = (_leftHandGrabPoint.Get()->GetPosition() + _rightHandGrabPoint.Get()->GetPosition()) * 0.5f;
    const Vector3 axis = GetTransform()->GetRight().Normalized();
    // Offset and rotation are taken once, and each tween step turns this starting pose by the full
    // angle. Rounding therefore doesn't build up, and at -360 degrees the root is back in the pose
    // it started from.
    const Vector3 offset = root->GetPosition() - pivot;
    const Quaternion rotation = root->GetRotation();
    // Stops reach tweens that are still running, which would otherwise pull the hands away from
    // the points during the turn.
    for (Hand* hand : {&hold.left, &hold.right})
        if (Transform* target = hand->target.Get()) engine::DOTween::Kill(target);
    // The tween outlives this call, so it holds Refs that read as null once their object is
    // destroyed, not raw pointers.
    const engine::Ref<Transform> moved(root);
    const engine::Ref<Transform> leftTarget = hold.left.target, rightTarget = hold.right.target;
    const engine::Ref<Transform> leftPoint = _leftHandGrabPoint, rightPoint = _rightHandGrabPoint;
    const int64_t bikeId = bike->GetInstanceID();
    const engine::Ref<BarGrab> self(this);
    hold.swing = engine::DOVirtual::Float(0, -360, _rotationDuration,
                                          [=](float angle) {
                                              const Quaternion r = Quaternion::AngleAxis(angle, axis);
                                              if (Transform* t = moved.Get()) {
                                                  t->SetPosition(pivot + r * offset);
                                                  t->SetRotation(r * rotation);
                                              }
                                              // The reaches were killed above, so Pin is given an
                                              // empty tween and places the hands at each step.
                                              engine::Tween none;
                                              Pin(leftTarget.Get(), leftPoint.Get(), none);
                                              Pin(rightTarget.Get(), rightPoint.Get(), none);
                                          })
                     .SetEase(_rotationEase)
                     .SetLink(GetGameObject())
                     .OnComplete([self, bikeId] {
                         if (BarGrab* bar = self.Get()) bar->Release(bikeId, true, false);
                     });
}

void BarGrab::Release(int64_t bikeId, bool push, bool keepBody) {
    Hold* found = Find(bikeId);
    // A second ending for the same bike stops here, so it can't be pushed or unlocked twice.
    if (!found) return;
    // Moved out and erased before anything else is undone, so that whatever the steps below set
    // off no longer finds a hold for this bike.
    Hold hold = std::move(*found);
    _holds.erase(bikeId);
    if (hold.approach.IsRunning()) StopRoutine(hold.approach);
    hold.swing.Kill();
    if (CheckpointInteractor* interactor = hold.interactor.Get()) interactor->onBeforeSkip.Remove(hold.skip);
    if (DangerZoneDetector* detector = hold.detector.Get()) detector->onDied.Remove(hold.death);
    for (const Hand* hand : {&hold.left, &hold.right}) {
        Transform* target = hand->target.Get();
        if (!target) continue;
        // Killing by target also stops the rotation tween, which the Hold doesn't store. Left
        // running, it would overwrite the pose restored next.
        engine::DOTween::Kill(target);
        target->SetLocalPosition(hand->localPosition);
        target->SetLocalRotation(hand->localRotation);
    }
    BikeController* bike = hold.bike.Get();
    if (!bike) return;
    engine::Rigidbody* body = bike->Rigidbody();
    if (body && !keepBody) {
        // Must come before the push, because a kinematic body doesn't respond to forces.
        body->SetIsKinematic(false);
        // The direction is in the bar's own space and normalized, so _exitPushForce alone sets the
        // strength. The defaults give an impulse of 10 along the bar's forward, and a heavier bike
        // gains less speed from it.
        if (push)
            body->AddForce(GetTransform()->TransformDirection(_exitPushDirection.Normalized()) * _exitPushForce,
                           engine::ForceMode::Impulse);
    }
    bike->LockMovement(false);
    bike->LockJumping(false);
}

void BarGrab::OnDestroy() {
    // The ids are copied first because Release erases from _holds, which would break a loop
    // running over the map itself.
    std::vector<int64_t> held;
    for (const auto& [id, hold] : _holds)
        held.push_back(id);
    for (int64_t id : held)
        Release(id, false, false);
}

}  // namespace game
