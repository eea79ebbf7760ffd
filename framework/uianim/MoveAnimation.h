#pragma once
// Moves its object back and forth by `_offset` from where it stands on its first frame (or out and then snapping
// home, when `_reverseMoving` is off), with a pause of `_interval` after each trip, looping until the object goes.
// Floating pickups and bobbing decorations carry it. RigidbodyMoveAnimation does the same through a physics body.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class MoveAnimation : public engine::Component {
    ENGINE_COMPONENT(MoveAnimation)
public:
    void Start() override;

protected:
    ///@name What a subclass moves
    /// Sets `_initValue` and `_endValue` from where the object stands.
    virtual void CaptureEnds();
    /// A tween of the moved thing to `position` over `duration`.
    virtual engine::Tween MoveTo(engine::Vector3 position, float duration);
    /// Puts the moved thing at `position` at once.
    virtual void SnapTo(engine::Vector3 position);
    /// The part of the frame the loop advances in.
    virtual engine::UpdateType GetUpdateType() const { return engine::UpdateType::Normal; }

    engine::Ease _ease = engine::Ease::Linear;
    engine::Vector3 _offset;
    float _duration = 0;
    float _interval = 0;
    float _delay = 0;  ///< before the first trip only
    bool _ignoreTimeScale = false;
    bool _reverseMoving = true;
    engine::Vector3 _initValue;
    engine::Vector3 _endValue;

private:
    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
