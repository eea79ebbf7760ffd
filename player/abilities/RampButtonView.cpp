/*
 * Writes the charge count, its colour and the reload fill to the widgets, skipping a widget that
 * is not set.
 */
#include "player/abilities/RampButtonView.h"

#include "engine/core/StringFormat.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

FW_REGISTER_COMPONENT(RampButtonView, FW_FIELD(_reload), FW_FIELD(_count), FW_FIELD(_button))

void RampButtonView::SetCount(int current, int max) {
    engine::Text* text = _count.Get();
    if (!text) return;
    text->SetText(engine::Format("{0}/{1}", current, max));
    // A maximum of 0 would divide by zero, so the colour then stays as it was; 2 of 3 gives (1,
    // 0.67, 0.67).
    if (max > 0) {
        const float share = float(current) / float(max);
        text->SetColor(engine::Color(1, share, share, 1));
    }
}

void RampButtonView::SetReload(float progress) {
    if (engine::Image* image = _reload.Get()) image->SetFillAmount(progress);
}

}  // namespace game
