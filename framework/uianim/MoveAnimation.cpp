/*
 * Builds one endless sequence on the first frame. Reading the ends, making the tweens and snapping
 * home go through virtual methods, so a subclass can move something else with the same loop.
 */
#include "framework/uianim/MoveAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(MoveAnimation, FW_FIELD(_ease), FW_FIELD(_offset), FW_FIELD(_duration), FW_FIELD(_interval),
                      FW_FIELD(_delay), FW_FIELD(_ignoreTimeScale), FW_FIELD(_reverseMoving))

void MoveAnimation::Start() {
    // Must come first: the tweens below are given the ends it sets.
    CaptureEnds();
    engine::Sequence sequence = engine::DOTween::Sequence().SetDelay(_delay);
    sequence.Append(MoveTo(_endValue, _duration).SetEase(_ease));
    if (_reverseMoving) sequence.Append(MoveTo(_initValue, _duration).SetEase(_ease));
    // One pause per loop: at home after a return leg, otherwise at the far end.
    sequence.AppendInterval(_interval);
    if (!_reverseMoving) {
        // The callback outlives nothing: the sequence dies with the object, and the Ref guards a lone removal.
        engine::Ref<MoveAnimation> self(this);
        // Placed after the pause, so a 1 s trip with a 0.5 s pause jumps home at 1.5 s.
        sequence.AppendCallback([self] {
            if (MoveAnimation* move = self.Get()) move->SnapTo(move->_initValue);
        });
    }
    _sequence = sequence.SetLoops(-1).SetLink(GetGameObject()).SetUpdate(GetUpdateType(), _ignoreTimeScale);
}

void MoveAnimation::CaptureEnds() {
    _initValue = GetTransform()->GetLocalPosition();
    // Relative, in local space: from (1, 3, 0) an offset of (2, 0, 0) ends at (3, 3, 0).
    _endValue = _initValue + _offset;
}

engine::Tween MoveAnimation::MoveTo(engine::Vector3 position, float duration) {
    return engine::DOLocalMove(GetTransform(), position, duration);
}

void MoveAnimation::SnapTo(engine::Vector3 position) {
    GetTransform()->SetLocalPosition(position);
}

}  // namespace game
