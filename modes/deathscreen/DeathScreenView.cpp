/*
 * Draws the death screen: it resets the panel, shows the parts of one offer, and animates the
 * pop-in and the late replay button. `SetDefault` has to come before an offer is shown, because it
 * hides the parts of all offers, while the `Show...` methods only switch on what they need.
 * `UpdateSkipOffer` instead changes an open skip offer in place once free skips have been gained.
 * Which offer to show is the caller's choice.
 */
#include "modes/deathscreen/DeathScreenView.h"

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "monetization/ads/RewardedAdButton.h"
#include "monetization/iap/ShopItem.h"
#include "player/bonuses/Bonus.h"

namespace game {

FW_REGISTER_COMPONENT(DeathScreenView, FW_FIELD(_container), FW_FIELD(_rewardButton), FW_FIELD(_freeSkipButton),
                      FW_FIELD(_buySkipButton), FW_FIELD(_replayButton), FW_FIELD(_replayGroup), FW_FIELD(_rewardText),
                      FW_FIELD(_freeSkipsText), FW_FIELD(_bonus), FW_FIELD(_bonusIcon), FW_FIELD(_bonusTime))

namespace {
constexpr float POP_IN_SCALE = 0.2f;
constexpr float POP_IN_DURATION = 0.2f;
constexpr float REPLAY_FADE_DURATION = 0.5f;

engine::GameObject* ObjectOf(const engine::Component* component) {
    return component ? component->GetGameObject() : nullptr;
}
}  // namespace

void DeathScreenView::Awake() {
    if (RewardedAdButton* reward = _rewardButton.Get())
        _rewardButtonTransform = engine::Ref<engine::RectTransform>(reward->GetComponent<engine::RectTransform>());
    if (ShopItem* buy = _buySkipButton.Get())
        _buySkipButtonTransform = engine::Ref<engine::RectTransform>(buy->GetComponent<engine::RectTransform>());
}

void DeathScreenView::SetDefault(float nextButtonDelay) {
    GetGameObject()->SetActive(true);
    SetActive(_bonus.Get(), false);
    SetActive(ObjectOf(_rewardButton.Get()), false);
    SetActive(ObjectOf(_freeSkipButton.Get()), false);
    SetActive(ObjectOf(_buySkipButton.Get()), false);
    SetRewardX(_rewardButtonTransform->Get(), 0);
    engine::CanvasGroup* replay = _replayGroup.Get();
    if (replay) {
        replay->SetAlpha(0);
        replay->SetInteractable(false);
    }
    // Stops the sequence of the previous opening, whose pending callback and fade could otherwise
    // act on the replay button that was just reset.
    _sequence->Kill();
    engine::Sequence sequence = engine::DOTween::Sequence();
    if (engine::Transform* container = _container.Get()) {
        container->SetLocalScale(engine::Vector3::one() * POP_IN_SCALE);
        sequence.Append(engine::DOScale(container, 1.0f, POP_IN_DURATION));
    }
    if (replay) {
        if (nextButtonDelay > 0) {
            // Appended steps run one after another: with a delay of 2 s the button takes clicks at
            // 2.2 s and is fully visible at 2.7 s. The callback holds a `Ref` and tests it, as the
            // group may be gone by then.
            sequence.AppendInterval(nextButtonDelay)
                .AppendCallback([group = engine::Ref<engine::CanvasGroup>(replay)] {
                    if (engine::CanvasGroup* target = group.Get()) target->SetInteractable(true);
                })
                .Append(engine::DOFade(replay, 1.0f, REPLAY_FADE_DURATION));
        } else {
            // A delay of 0 or less makes replay usable at once, without even waiting for the
            // pop-in.
            replay->SetInteractable(true);
            replay->SetAlpha(1);
        }
    }
    // Ties the sequence to the panel object, so it does not outlive it.
    sequence.SetLink(GetGameObject());
    _sequence = sequence;
}

// Offers the rewarded skip and the buy item only when no free skip is left; otherwise the
// free-skip button stands alone.
void DeathScreenView::ShowSkipOffer(int freeSkips) {
    if (freeSkips <= 0) {
        SetActive(ObjectOf(_buySkipButton.Get()), true);
        SetActive(ObjectOf(_rewardButton.Get()), true);
        // The rewarded skip mirrors the buy-skips item about the panel's centre.
        if (const engine::RectTransform* buy = _buySkipButtonTransform->Get())
            SetRewardX(_rewardButtonTransform->Get(), -buy->GetAnchoredPosition().x);
        if (engine::Text* text = _rewardText.Get()) text->SetText(engine::Localization::Get("Skip/Skip"));
    } else {
        SetActive(ObjectOf(_freeSkipButton.Get()), true);
        SetFreeSkipsText(freeSkips);
    }
}

void DeathScreenView::UpdateSkipOffer(int freeSkips) {
    SetActive(ObjectOf(_rewardButton.Get()), false);
    SetActive(ObjectOf(_buySkipButton.Get()), false);
    SetActive(ObjectOf(_freeSkipButton.Get()), true);
    SetFreeSkipsText(freeSkips);
}

// A null `bonus` gets the revive text and leaves the icon as it was. Minutes are whole and rounded
// down: 300 s reads 5, and 90 s would read 1.
void DeathScreenView::ShowBonusOffer(const Bonus* bonus, int timeInSeconds, bool revive) {
    SetActive(ObjectOf(_rewardButton.Get()), true);
    if (engine::Text* text = _rewardText.Get()) {
        const std::string key =
            revive || !bonus ? std::string("DeathScreen/Revive") : "Bonus/" + engine::EnumName(bonus->Tag());
        text->SetText(engine::Localization::Get(key));
    }
    SetActive(_bonus.Get(), true);
    if (engine::Image* icon = _bonusIcon.Get(); icon && bonus) icon->SetSprite(bonus->Sprite());
    if (engine::Text* time = _bonusTime.Get())
        time->SetText(std::to_string(timeInSeconds / 60) + " " + engine::Localization::Get("Min"));
}

// Sets x to 0 itself, so the reward button is centred even if a skip offer had moved it aside.
void DeathScreenView::ShowRespawnOffer() {
    SetActive(ObjectOf(_rewardButton.Get()), true);
    SetRewardX(_rewardButtonTransform->Get(), 0);
    if (engine::Text* text = _rewardText.Get()) text->SetText(engine::Localization::Get("DeathScreen/Revive"));
}

void DeathScreenView::SetFreeSkipsText(int freeSkips) {
    if (engine::Text* text = _freeSkipsText.Get())
        text->SetText(engine::Localization::Get("You have") + ": <color #00D300>" + std::to_string(freeSkips));
}

void DeathScreenView::SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Changes x alone, so the button keeps the height it was given in the layout.
void DeathScreenView::SetRewardX(engine::RectTransform* transform, float x) {
    if (!transform) return;
    engine::Vector2 position = transform->GetAnchoredPosition();
    position.x = x;
    transform->SetAnchoredPosition(position);
}

}  // namespace game
