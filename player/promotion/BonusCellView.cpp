/*
 * Puts a bonus's icon, remaining time and number into the widgets of its cell and skips a widget
 * that is not set; the number goes to both the label and the key observer, so the two agree.
 */
#include "player/promotion/BonusCellView.h"

#include "engine/core/StringFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/promotion/DesktopKeyObserver.h"

namespace game {

FW_REGISTER_COMPONENT(BonusCellView, FW_FIELD(_image), FW_FIELD(_timeLeft), FW_FIELD(_numberText), FW_FIELD(_toggle),
                      FW_FIELD(_keyObserver))

std::string BonusCellView::FormatLeftTime(int seconds) {
    // For 3661 the parts are 3661 / 3600 = 1, 3661 / 60 % 60 = 1 and 3661 % 60 = 1, which reads
    // "01:01:01".
    if (seconds > 3600) return engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return engine::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

engine::Toggle* BonusCellView::Toggle() const {
    return _toggle.Get();
}

void BonusCellView::SetIcon(engine::Sprite* sprite) {
    if (engine::Image* image = _image.Get()) image->SetSprite(sprite);
}

void BonusCellView::SetLeftTime(int seconds) {
    if (engine::Text* text = _timeLeft.Get()) text->SetText(FormatLeftTime(seconds));
}

void BonusCellView::SetNumber(int number) {
    if (engine::Text* text = _numberText.Get()) text->SetText(std::to_string(number));
    if (DesktopKeyObserver* observer = _keyObserver.Get()) observer->SetKeyKode(number);
}

}  // namespace game
