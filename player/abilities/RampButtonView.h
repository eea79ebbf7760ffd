#pragma once
// The ramp button on the run's screen: the charges as "current/max" in a colour that runs from white (full) to red
// (empty), a fill that shows the reload, and the button itself. RampButtonViewModel drives it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class RampButtonView : public engine::Component {
    ENGINE_COMPONENT(RampButtonView)

public:
    /// Text "{0}/{1}"; when `max` is above 0, colour (1, current/max, current/max, 1).
    void SetCount(int current, int max);
    /// Fill of the reload image, 0..1.
    void SetReload(float progress);

    engine::Button* Button() const { return _button.Get(); }

private:
    engine::Ref<engine::Image> _reload;
    engine::Ref<engine::Text> _count;
    engine::Ref<engine::Button> _button;
};

}  // namespace game
