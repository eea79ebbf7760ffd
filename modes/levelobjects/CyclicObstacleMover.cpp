/*
 * Builds one endless tween sequence in Start, whose callbacks switch the warning and the obstacle
 * in turn: BeginDanger, the warning time, ShowObstacle, the sweep or the stand, EndDanger, then
 * the interval. The obstacle's local position at Start is the shared reference: the sweep's end is
 * computed from it, and both ShowObstacle and EndDanger put the obstacle back there.
 */
#include "modes/levelobjects/CyclicObstacleMover.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTypes.h"

namespace game {

FW_REGISTER_COMPONENT(CyclicObstacleMover, FW_FIELD(_warningZone), FW_FIELD(_obstacleTransform), FW_FIELD(_interval),
                      FW_FIELD(_moveObstacle), FW_FIELD(_offsetZ), FW_FIELD(_offsetY), FW_FIELD(_speed),
                      FW_FIELD(_obstacleDisplayDuration))

void CyclicObstacleMover::Start() {
    if (!_obstacleTransform) _obstacleTransform = engine::Ref<engine::Transform>(GetTransform());
    engine::Transform* obstacle = _obstacleTransform.Get();
    _startLocalPosition = obstacle->GetLocalPosition();
    obstacle->GetGameObject()->SetActive(false);

    const DangerZoneWarning* warning = _warningZone.Get();
    // Without a warning zone the wait is zero and the obstacle appears as soon as the cycle
    // begins.
    const float warningTime = warning ? warning->FadeDuration() : 0;
    const engine::Ref<CyclicObstacleMover> self(this);
    engine::Sequence sequence = engine::DOTween::Sequence();
    sequence.AppendCallback([self] {
        if (CyclicObstacleMover* m = self.Get()) m->BeginDanger();
    });
    sequence.AppendInterval(warningTime);
    sequence.AppendCallback([self] {
        if (CyclicObstacleMover* m = self.Get()) m->ShowObstacle();
    });
    if (_moveObstacle) {
        const engine::Vector3 offset(0, _offsetY, _offsetZ);
        // The speed applies to the whole length of the offset: y 3 and z 4 give 5 units, so 1 s at
        // speed 5. A speed of zero or less gives a zero duration instead of a division by zero.
        const float duration = _speed > 0 ? offset.Magnitude() / _speed : 0;
        sequence.Append(
            engine::DOLocalMove(obstacle, _startLocalPosition + offset, duration).SetEase(engine::Ease::Linear));
    } else {
        sequence.AppendInterval(_obstacleDisplayDuration);
    }
    sequence.AppendCallback([self] {
        if (CyclicObstacleMover* m = self.Get()) m->EndDanger();
    });
    sequence.AppendInterval(_interval);
    // On physics steps: the obstacle carries colliders, and runners it hits take the speed of each step's move.
    _sequence = sequence.SetLoops(-1).SetLink(GetGameObject()).SetUpdate(engine::UpdateType::Fixed);
}

void CyclicObstacleMover::OnDestroy() {
    if (_sequence->IsActive()) _sequence->Kill();
}

void CyclicObstacleMover::BeginDanger() {
    OnDangerStarted.Invoke();
    if (DangerZoneWarning* warning = _warningZone.Get()) warning->Show();
}

void CyclicObstacleMover::ShowObstacle() {
    if (DangerZoneWarning* warning = _warningZone.Get()) warning->Hide();
    if (engine::Transform* obstacle = _obstacleTransform.Get()) {
        // Positioned before it is switched on, so it does not appear in an old place.
        obstacle->SetLocalPosition(_startLocalPosition);
        obstacle->GetGameObject()->SetActive(true);
    }
}

void CyclicObstacleMover::EndDanger() {
    if (engine::Transform* obstacle = _obstacleTransform.Get()) {
        // Switched off before it is moved back, so the jump home is not made by an active
        // obstacle.
        obstacle->GetGameObject()->SetActive(false);
        obstacle->SetLocalPosition(_startLocalPosition);
    }
    // Raised last, so listeners find the obstacle already gone.
    OnDangerEnded.Invoke();
}

}  // namespace game
