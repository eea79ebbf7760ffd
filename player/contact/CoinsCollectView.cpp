/*
 * Keeps a text label in step with a collector and plays a slide and fade at each new checkpoint.
 * Start caches the text and its rectangle and fills in the amount before it subscribes. After that
 * the amount follows onCoinsChanged and the flash follows onNewCheckpoint.
 */
#include "player/contact/CoinsCollectView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiTweens.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/contact/CoinsCollector.h"

namespace game {

FW_REGISTER_COMPONENT(CoinsCollectView, FW_FIELD(_checkpointInteractor), FW_FIELD(_coinsCollector))

void CoinsCollectView::Start() {
    CheckpointInteractor* interactor = _checkpointInteractor.Get();
    if (!interactor) return;
    engine::Text* text = GetGameObject()->GetComponent<engine::Text>();
    _text = text;
    _rectTransform = text ? text->GetRectTransform() : nullptr;
    // The event reports only later changes, so the current amount is written here. The collector
    // may therefore start before or after the label.
    ShowCoins();
    if (CoinsCollector* collector = _coinsCollector.Get())
        collector->onCoinsChanged.Add(this, &CoinsCollectView::ShowCoins);
    interactor->onNewCheckpoint.Add(this, &CoinsCollectView::OnNewCheckpoint);
}

void CoinsCollectView::ShowCoins() {
    engine::Text* text = _text.Get();
    const CoinsCollector* collector = _coinsCollector.Get();
    if (text && collector) text->SetText("+" + std::to_string(collector->CoinsForCheckpoint()));
}

// The whole flash takes 1.65 s: 0.4 for the slide and the slower fade in, 1 held, 0.25 for the
// slide back and the quicker fade out.
void CoinsCollectView::OnNewCheckpoint(int /*number*/) {
    engine::Text* text = _text.Get();
    engine::RectTransform* rect = _rectTransform.Get();
    if (!text || !rect) return;
    // Two checkpoints close together restart the flash instead of fighting over the label.
    _flash->Kill();
    *_flash = engine::DOTween::Sequence()
                  .Append(engine::DOAnchorPosX(rect, SHOWN_X, MOVE_DURATION))
                  .Join(engine::DOFade(text, 1.0f, FADE_IN_DURATION))
                  .AppendInterval(HOLD_DURATION)
                  .Append(engine::DOAnchorPosX(rect, HIDDEN_X, MOVE_DURATION))
                  .Join(engine::DOFade(text, 0.0f, FADE_OUT_DURATION))
                  .SetLink(GetGameObject());
}

}  // namespace game
