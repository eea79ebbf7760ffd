#pragma once
// The ad-break overlay's entrance: the backdrop fades to 0.7 black, the text and the timer slide in from their
// mirrored places and the coffee cup grows from nothing, over `_duration` of real time (the break stops the game's
// time). Leaving kills the entrance where it stands.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class AdBreakAnimation : public engine::Component {
    ENGINE_COMPONENT(AdBreakAnimation)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::RectTransform> _text;
    engine::Ref<engine::RectTransform> _coffeeImage;
    engine::Ref<engine::RectTransform> _timer;
    float _duration = 0.5f;
    RuntimeOnly<engine::Vector2> _textInitPos;
    RuntimeOnly<engine::Vector2> _timerInitPos;
};

}  // namespace game
