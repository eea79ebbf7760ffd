/*
 * Runs one tween at a time that starts from _currentCoins, writes each step back to it and copies
 * it into the text.
 */
#include "skins/currency/IntFieldView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace game {

FW_REGISTER_COMPONENT(IntFieldView, FW_FIELD(coins), FW_FIELD(_currentCoins))

void IntFieldView::SetCoins(int target) {
    engine::Text* text = coins.Get();
    if (!text) return;
    // Two live tweens would both write _currentCoins, so the old one is stopped first and the new
    // one starts from the number it left.
    if ((*_count).IsActive()) (*_count).Kill();
    engine::Ref<IntFieldView> self(this);
    engine::Ref<engine::Text> label(text);
    _count = engine::DOTween::To([self] { return self ? self->_currentCoins : 0; },
                                 [self, label](int value) {
                                     if (!self) return;
                                     self->_currentCoins = value;
                                     if (label) label->SetText(std::to_string(value));
                                 },
                                 target, COUNT_DURATION)
                 .SetUpdate(true)
                 .SetLink(text->GetGameObject());
}

// Kills a count still running.
void IntFieldView::OnDestroy() {
    if ((*_count).IsActive()) (*_count).Kill();
}

}  // namespace game
