#pragma once
// The offer panel of the bonus promotion: the bonus's icon, the minutes on offer, a slider for the offer's time
// left, the claim button and the ad icon shown once claims cost an ad. The layout places it off-screen at its
// starting x; Show slides it to the mirrored x (on-screen) and starts its pulse, Hide puts it back at once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/uianim/RuntimeOnly.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class PulseAnimation;

class BonusPromotionView : public engine::Component {
    ENGINE_COMPONENT(BonusPromotionView)

public:
    static constexpr float SHOW_DURATION = 0.2f;  ///< seconds of the slide in
    static constexpr const char* MINUTES_KEY = "Min";

    engine::Button* Button() const { return _button.Get(); }
    /// The anchored x the panel starts at and goes back to when hidden.
    float InitialPosX() const { return *_initialPosX; }

    void Awake() override;

    void Show();
    void Hide();
    /// "{minutes} {Min}", whole minutes.
    void SetTime(int timeInSeconds);
    void SetImage(engine::Sprite* sprite);
    /// Offer time left as a share of the whole, 1 to 0.
    void SetTimer(float progress);
    void SetActiveAdIcon(bool active);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _time;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Slider> _timer;
    engine::Ref<engine::Image> _adIcon;
    RuntimeOnly<float> _initialPosX{0.0f};
    RuntimeOnly<engine::Ref<PulseAnimation>> _pulseAnimation;
    RuntimeOnly<engine::Tween> _slide;
};

}  // namespace game
