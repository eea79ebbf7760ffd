#pragma once
// Keeps one shop tile in step with its skin while the shop list is enabled (Initialize to Dispose): the price or
// ad progress while the skin is not owned, the selected outline, the VIP badge, and the tile's one click action,
// buy while the skin is not owned and select once it is.
#include "engine/core/Event.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "skins/shop/SkinSubscriptionBadgePresenter.h"

namespace game {

class IIAPService;
class ISkin;
class ISkinStore;
class InfernoOfferService;
class SkinView;
class SubscriptionRewardService;

class SkinViewModel {
public:
    /// Source tag of purchases made from the shop.
    static constexpr const char* SOURCE_TAG = "button_shop";
    /// Translation key of a pack skin's price while its offer runs.
    static constexpr const char* BUY_KEY = "Buy";
    /// Ad progress: ads watched, ads the skin costs.
    static constexpr const char* AD_PROGRESS_FORMAT = "{0}/{1}";

    SkinViewModel(ISkin& skin, SkinView& view, ISkinStore& skinManager, IIAPService& iapService,
                  InfernoOfferService& infernoOffer, SubscriptionRewardService& subscriptionReward);
    SkinViewModel(const SkinViewModel&) = delete;
    SkinViewModel& operator=(const SkinViewModel&) = delete;

    /// Shows the skin on its tile and starts following it; an unowned skin that is not sold hides its tile.
    void Initialize();
    /// Stops following the skin and the store, and unbinds the tile's click.
    void Dispose();
    /// Shows the owned look, or the price for the skin's purchase type.
    void UpdateState();
    /// Outlines the tile when its skin is the store's selection.
    void SetSelectedView();
    void OnBuyButtonClicked();
    void OnSelectButtonClicked();
    /// The skin's ownership changed: the tile and its click follow.
    void OnPurchased();

    /// True between Initialize and Dispose.
    bool IsInitialized() const { return _initialized; }

private:
    void BindClick();
    void UnbindClick();
    void WaitForStore();
    void StopWaitingForStore();

    ISkin& _model;
    engine::Ref<SkinView> _view;
    ISkinStore& _skinStore;
    IIAPService& _iapService;
    InfernoOfferService& _infernoOffer;
    SkinSubscriptionBadgePresenter _badgePresenter;
    SubscriptionRewardService& _subscription;
    bool _initialized = false;
    engine::EventToken _selectedToken{};
    engine::EventToken _boughtToken{};
    engine::EventToken _adViewedToken{};
    engine::EventToken _readyToken{};
    engine::EventToken _clickToken{};
    engine::Lifetime _lifetime;  // last: it ends first
};

}  // namespace game
