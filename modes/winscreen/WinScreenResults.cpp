/*
 * Fills the win screen's texts once in Start, then waits for the multiply button's event to
 * animate the multiplied total. The earned total computed in Start is the base of that animation
 * and is not changed by it; only the displayed text moves. The multiplier text's move tween leads
 * to a delayed routine, which raises the completion event.
 */
#include "modes/winscreen/WinScreenResults.h"

#include <string>

#include "engine/assets/Localization.h"
#include "engine/core/StringFormat.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/DOVirtual.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/winscreen/WinScreenTexts.h"

namespace game {

FW_REGISTER_COMPONENT(WinScreenResults, FW_FIELD(onMultiplyAnimationCompleted), FW_FIELD(_stopwatchView),
                      FW_FIELD(_coinsView), FW_FIELD(_worldView), FW_FIELD(_multiplier), FW_FIELD(_stopWatch),
                      FW_FIELD(_checkpointsManager), FW_FIELD(_coinManager), FW_FIELD(_multiplyCoinsButton),
                      FW_FIELD(_coinsForCheckpoint))

namespace {
constexpr float kCountSeconds = 1.0f;
constexpr float kSettleSeconds = 0.7f;
constexpr float kCompletedDelay = 1.5f;
const engine::Vector2 kMultiplierFrom{-50, -15};
const engine::Vector2 kMultiplierTo{-33, -5};
constexpr float kMultiplierFromScale = 1.3f;
}  // namespace

void WinScreenResults::Start() {
    _levelService = &ServiceLocator::GetService<LevelService>();
    if (MultiplyCoinsButton* button = _multiplyCoinsButton.Get())
        button->onMultiplied.Add(this, &WinScreenResults::MultiplyCoinsAnimation);
    if (engine::Text* world = _worldView.Get())
        world->SetText(
            engine::Format("{0} {1}", engine::Localization::Get("World/World"), _levelService->GetCurrentWorld()));
    if (StopwatchView* view = _stopwatchView.Get())
        if (const StopWatch* stopwatch = _stopWatch.Get()) view->SetTimeValue(stopwatch->TimeInSeconds());
    const CheckpointsManager* checkpoints = _checkpointsManager.Get();
    const Checkpoint* last = checkpoints ? checkpoints->LastCheckpoint() : nullptr;
    // Three checkpoints at 5 each plus 7 picked-up coins give 3 × 5 + 7 = 22; without a last
    // checkpoint the first term is 0.
    _earnedCoins = (last ? last->Number() : 0) * _coinsForCheckpoint;
    if (const CoinManager* coins = _coinManager.Get()) _earnedCoins += coins->CollectedCoins();
    SetCoinsText(_earnedCoins);
}

void WinScreenResults::OnDestroy() {
    if (MultiplyCoinsButton* button = _multiplyCoinsButton.Get())
        button->onMultiplied.Remove(this, &WinScreenResults::MultiplyCoinsAnimation);
}

void WinScreenResults::SetCoinsText(int coins) {
    if (engine::Text* text = _coinsView.Get()) text->SetText(CoinsText(coins));
}

void WinScreenResults::MultiplyCoinsAnimation(float multiplier) {
    // The callbacks run on later frames, so they hold a reference and check it on each call
    // instead of capturing this.
    const engine::Ref<WinScreenResults> self(this);
    // The target is cut to a whole number first: 5 coins at x1.5 count up to 7, not 7.5.
    engine::DOVirtual::Float(float(_earnedCoins), float(int(float(_earnedCoins) * multiplier)), kCountSeconds,
                             [self](float value) {
                                 if (WinScreenResults* results = self.Get()) results->SetCoinsText(int(value));
                             })
        .SetLink(GetGameObject());
    engine::Text* text = _multiplier.Get();
    // The completion event hangs on this text's move tween, so without the text only the coin
    // count runs.
    if (!text) return;
    text->SetText(MultiplierText(multiplier));
    engine::RectTransform* rect = text->GetRectTransform();
    // The start pose has to be set before the tweens below, which run from the current values to
    // their targets.
    rect->SetAnchoredPosition(kMultiplierFrom);
    rect->SetLocalScale(engine::Vector3::one() * kMultiplierFromScale);
    engine::DOFade(text, 1.0f, kSettleSeconds).SetEase(engine::Ease::InSine).SetLink(GetGameObject());
    engine::DOScale(rect, 1.0f, kSettleSeconds).SetEase(engine::Ease::InSine).SetLink(GetGameObject());
    // Fade, scale and move share one duration, so the end of the move stands for all three.
    engine::DOAnchorPos(rect, kMultiplierTo, kSettleSeconds)
        .SetEase(engine::Ease::InSine)
        .SetLink(GetGameObject())
        .OnComplete([self] {
            if (WinScreenResults* results = self.Get()) results->StartRoutine(results->CompleteAfterDelay());
        });
}

engine::Routine WinScreenResults::CompleteAfterDelay() {
    // Real time keeps the wait the same length whatever the time scale is.
    co_await engine::WaitForSecondsRealtime(kCompletedDelay);
    onMultiplyAnimationCompleted.Invoke();
}

}  // namespace game
