/*
 * Formats the seconds anew on each call and does nothing when no text is linked.
 */
#include "modes/race/StopwatchView.h"

#include "modes/race/RunTimeText.h"

namespace game {

FW_REGISTER_COMPONENT(StopwatchView, FW_FIELD(_text))

void StopwatchView::SetTimeValue(float seconds) {
    if (engine::Text* text = _text.Get()) text->SetText(RunTimeText(seconds));
}

}  // namespace game
