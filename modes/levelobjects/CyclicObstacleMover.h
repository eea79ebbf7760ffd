#pragma once
// An obstacle that comes and goes on a fixed rhythm, for ever: its warning zone glows for the warning's fade time,
// then the obstacle appears at its start and sweeps by (0, `_offsetY`, `_offsetZ`) at `_speed` (or just stands for
// `_obstacleDisplayDuration`), vanishes back to its start, and after `_interval` the next cycle begins.
// OnDangerStarted and OnDangerEnded bracket each cycle's danger, for bots that steer around it. Without an
// obstacle set the mover's own object is the obstacle (and is switched off between passes; the cycle goes on).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "framework/uianim/RuntimeOnly.h"
#include "modes/levelobjects/DangerZoneWarning.h"

namespace game {

class CyclicObstacleMover : public engine::Component {
    ENGINE_COMPONENT(CyclicObstacleMover)

public:
    ///@name Events
    /// The warning is shown: the obstacle comes next.
    engine::Event<> OnDangerStarted;
    /// The obstacle is gone again.
    engine::Event<> OnDangerEnded;

    /// The moving obstacle (the mover's own transform when none is set, once started).
    engine::Transform* ObstacleTransform() const { return _obstacleTransform.Get(); }

    ///@name Lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    void BeginDanger();
    void ShowObstacle();
    void EndDanger();

    engine::Ref<DangerZoneWarning> _warningZone;
    engine::Ref<engine::Transform> _obstacleTransform;
    float _interval = 2;
    bool _moveObstacle = true;
    float _offsetZ = 0;
    float _offsetY = 0;
    float _speed = 5;
    float _obstacleDisplayDuration = 1;

    engine::Vector3 _startLocalPosition;
    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
