#include "modes/levelobjects/BoxingGlove.h"

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenTypes.h"

namespace game {

FW_REGISTER_COMPONENT(BoxingGlove, FW_FIELD(_spring), FW_FIELD(_springScaleY), FW_FIELD(_glove),
                      FW_FIELD(_gloveEndPosY))

void BoxingGlove::Start() {
    engine::Transform* spring = _spring.Get();
    engine::Transform* glove = _glove.Get();
    const float restScaleY = spring ? spring->GetLocalScale().y : 1;
    const float restPosY = glove ? glove->GetLocalPosition().y : 0;
    engine::Sequence sequence = engine::DOTween::Sequence();
    // Out together, back together once the glove is fully out, then the pause.
    if (spring) {
        sequence.Insert(0, engine::DOScaleY(spring, _springScaleY, SPRING_OUT_TIME).SetEase(engine::Ease::OutCubic));
        sequence.Insert(GLOVE_OUT_TIME, engine::DOScaleY(spring, restScaleY, BACK_TIME));
    }
    if (glove) {
        sequence.Insert(0, engine::DOLocalMoveY(glove, _gloveEndPosY, GLOVE_OUT_TIME).SetEase(engine::Ease::OutCubic));
        sequence.Insert(GLOVE_OUT_TIME, engine::DOLocalMoveY(glove, restPosY, BACK_TIME));
    }
    // A glove missing a part keeps the rhythm with what it has.
    sequence.InsertCallback(GLOVE_OUT_TIME + BACK_TIME, [] {});
    sequence.AppendInterval(PAUSE_TIME);
    // On physics steps, like everything the glove's collider hits.
    _sequence = sequence.SetLoops(-1).SetLink(GetGameObject()).SetUpdate(engine::UpdateType::Fixed);
}

}  // namespace game
