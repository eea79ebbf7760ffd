/*
 * Redraws the count each time the counter reports a change, between Start and OnDestroy.
 */
#include "modes/race/DeathCounterView.h"

#include <string>

namespace game {

FW_REGISTER_COMPONENT(DeathCounterView, FW_FIELD(_text), FW_FIELD(_deathCounter))

void DeathCounterView::Start() {
    if (DeathCounter* counter = _deathCounter.Get()) counter->onCount.Add(this, &DeathCounterView::Refresh);
    // Draws the present count at once, since a count restored before the subscription raised its
    // event too early to be heard here.
    Refresh();
}

void DeathCounterView::OnDestroy() {
    if (DeathCounter* counter = _deathCounter.Get()) counter->onCount.Remove(this, &DeathCounterView::Refresh);
}

void DeathCounterView::Refresh() {
    const DeathCounter* counter = _deathCounter.Get();
    engine::Text* text = _text.Get();
    if (counter && text) text->SetText(std::to_string(counter->DeathCount()));
}

}  // namespace game
