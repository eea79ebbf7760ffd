#pragma once
// The death screen's panel: it pops in with a replay button that fades in after a delay, and shows one offer at a
// time (a skip paid by ad or bought, free skips, a bonus or a revive). The classic obby's death screen and the
// Escape For Brainrots death controller both drive it.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"
#include "monetization/ads/RewardedAdButton.h"
#include "monetization/iap/ShopItem.h"

namespace game {

class Bonus;

class DeathScreenView : public engine::Component {
    ENGINE_COMPONENT(DeathScreenView)

public:
    ///@name Buttons
    RewardedAdButton* RewardButton() const { return _rewardButton.Get(); }
    engine::Button* ReplayButton() const { return _replayButton.Get(); }
    engine::Button* FreeSkipButton() const { return _freeSkipButton.Get(); }
    ShopItem* BuyFreeSkipButton() const { return _buySkipButton.Get(); }

    ///@name Offers
    /// Opens the panel with every offer hidden; the replay button fades in after `nextButtonDelay` seconds (at
    /// once when it is 0 or less).
    void SetDefault(float nextButtonDelay);
    /// No free skips: a rewarded skip beside the buy-skips item. Free skips: only the free-skip button.
    void ShowSkipOffer(int freeSkips);
    /// Skips were bought: the free-skip button with the new count replaces the rewarded and buy buttons.
    void UpdateSkipOffer(int freeSkips);
    /// The rewarded button grants `bonus` for `timeInSeconds` (or revives, with `revive`); the panel shows it.
    void ShowBonusOffer(const Bonus* bonus, int timeInSeconds, bool revive);
    /// The rewarded button, centred, revives.
    void ShowRespawnOffer();

    void Awake() override;

private:
    void SetFreeSkipsText(int freeSkips);
    static void SetActive(engine::GameObject* object, bool active);
    static void SetRewardX(engine::RectTransform* transform, float x);

    engine::Ref<engine::Transform> _container;
    engine::Ref<RewardedAdButton> _rewardButton;
    engine::Ref<engine::Button> _freeSkipButton;
    engine::Ref<ShopItem> _buySkipButton;
    engine::Ref<engine::Button> _replayButton;
    engine::Ref<engine::CanvasGroup> _replayGroup;
    engine::Ref<engine::Text> _rewardText;
    engine::Ref<engine::Text> _freeSkipsText;
    engine::Ref<engine::GameObject> _bonus;
    engine::Ref<engine::Image> _bonusIcon;
    engine::Ref<engine::Text> _bonusTime;
    RuntimeOnly<engine::Ref<engine::RectTransform>> _rewardButtonTransform;
    RuntimeOnly<engine::Ref<engine::RectTransform>> _buySkipButtonTransform;
    RuntimeOnly<engine::Sequence> _sequence;
};

}  // namespace game
