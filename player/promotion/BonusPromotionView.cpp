/*
 * Puts the values of an offer into the panel's widgets and moves the panel between two x
 * positions, leaving out whatever is not wired up. Awake has to run before Show and Hide, as it
 * records the starting x both of them use and finds the pulse they switch.
 */
#include "player/promotion/BonusPromotionView.h"

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/uianim/PulseAnimation.h"

namespace game {

FW_REGISTER_COMPONENT(BonusPromotionView, FW_FIELD(_rectTransform), FW_FIELD(_image), FW_FIELD(_time),
                      FW_FIELD(_button), FW_FIELD(_timer), FW_FIELD(_adIcon))

void BonusPromotionView::Awake() {
    if (engine::RectTransform* rect = _rectTransform.Get()) *_initialPosX = rect->GetAnchoredPosition().x;
    *_pulseAnimation = GetGameObject()->GetComponent<PulseAnimation>();
}

void BonusPromotionView::Show() {
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        // Ends a slide still in progress, so two tweens never pull at the same panel.
        _slide->Kill();
        *_slide = engine::DOAnchorPosX(rect, -*_initialPosX, SHOW_DURATION).SetLink(GetGameObject());
    }
    if (PulseAnimation* pulse = _pulseAnimation->Get()) pulse->SetEnabled(true);
}

void BonusPromotionView::Hide() {
    // Comes before the position is written, or a running slide would carry the panel on-screen
    // again. Only x is changed, so the panel keeps its height.
    _slide->Kill();
    if (engine::RectTransform* rect = _rectTransform.Get()) {
        engine::Vector2 position = rect->GetAnchoredPosition();
        position.x = *_initialPosX;
        rect->SetAnchoredPosition(position);
    }
    if (PulseAnimation* pulse = _pulseAnimation->Get()) pulse->SetEnabled(false);
}

// Integer division drops the rest: 180 s reads as 3 minutes, 90 s as 1.
void BonusPromotionView::SetTime(int timeInSeconds) {
    if (engine::Text* text = _time.Get())
        text->SetText(engine::Format("{0} {1}", timeInSeconds / 60, engine::Localization::Get(MINUTES_KEY)));
}

void BonusPromotionView::SetImage(engine::Sprite* sprite) {
    if (engine::Image* image = _image.Get()) image->SetSprite(sprite);
}

void BonusPromotionView::SetTimer(float progress) {
    if (engine::Slider* slider = _timer.Get()) slider->SetValue(progress);
}

void BonusPromotionView::SetActiveAdIcon(bool active) {
    if (engine::Image* icon = _adIcon.Get()) icon->GetGameObject()->SetActive(active);
}

}  // namespace game
