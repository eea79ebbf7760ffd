#pragma once
// The first bar: the rider reaches for two grab points on it, the bike is drawn up until both hands really hold
// them (the IK chains' tips, not just their targets), turns once round the bar and is pushed off.
//
// As on BarGrabController, the hand targets stay under their own parents and are held on the grab points in
// world space, and a grab is given up when the bar goes away, the player skips to the next checkpoint or the bike
// dies. A bike that comes back into the volume while it still hangs on the bar is not grabbed a second time.
#include <cstdint>
#include <map>

#include "engine/anim/TwoBoneIKConstraint.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "modes/levelobjects/SinglePassTrigger.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"

namespace game {

class BarGrab : public SinglePassTrigger {
    ENGINE_COMPONENT(BarGrab)
public:
    enum class Stage { None, Reaching, Swinging };

    void OnDestroy() override;
    /// Where `bike` is in its grab of this bar.
    Stage StageOf(const BikeController* bike) const;

    ///@name Set on the template
    engine::Ref<engine::Transform> _leftHandGrabPoint;
    engine::Ref<engine::Transform> _rightHandGrabPoint;
    float _handMoveDuration = 0.35f;
    engine::Ease _handMoveEase = engine::Ease::OutQuad;
    float _handGrabDistanceThreshold = 0.15f;
    float _rootApproachSpeed = 5;
    float _rotationDuration = 1;
    engine::Ease _rotationEase = engine::Ease::Linear;
    float _exitPushForce = 10;
    engine::Vector3 _exitPushDirection{0, 0, 1};

protected:
    void OnCharacterEnter(BikeController* character) override;
    void OnCharacterExit(BikeController*) override {}

private:
    struct Hand {
        engine::Ref<engine::TwoBoneIKConstraint> chain;
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> point;
        engine::Tween reach;  ///< the target's move to its point
        engine::Vector3 localPosition;
        engine::Quaternion localRotation;
    };
    struct Hold {
        engine::Ref<BikeController> bike;
        Hand left, right;
        Stage stage = Stage::Reaching;
        engine::RoutineHandle approach;
        engine::Tween swing;
        engine::Ref<CheckpointInteractor> interactor;
        engine::EventToken skip;
        engine::Ref<DangerZoneDetector> detector;
        engine::EventToken death;
    };

    engine::Routine Approach(int64_t bikeId);
    void StartSwing(Hold& hold);
    /// Ends the hold: hands back, body dynamic (unless `keepBody`, for a death), pushed when `push`, controls back.
    void Release(int64_t bikeId, bool push, bool keepBody);
    Hold* Find(int64_t bikeId);

    std::map<int64_t, Hold> _holds;
};

}  // namespace game
