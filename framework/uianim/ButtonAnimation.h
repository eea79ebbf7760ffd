#pragma once
// A button that keeps showing itself being pressed: it dips by `_offsetY` while its image takes `_color`, then
// springs back up to its colour of the first frame, endlessly. Used on call-to-action buttons.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ButtonAnimation : public engine::Component {
    ENGINE_COMPONENT(ButtonAnimation)
public:
    void Start() override;

private:
    engine::Ref<engine::RectTransform> _buttonTransform;
    engine::Ref<engine::Image> _buttonImage;
    engine::Color _color;  ///< the pressed look
    float _duration = 0;
    float _offsetY = 0;  ///< how far the press dips, in the parent's units
    engine::Color _initialColor;
};

}  // namespace game
