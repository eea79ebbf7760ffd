/*
 * Connects one skin, the store it belongs to and its shop tile. Initialize subscribes, binds the
 * click and draws the tile; from then on events lead back to the same few redraw methods, which
 * read the model again instead of tracking changes. A click goes to the store as a buy or a
 * select, and the result comes back through events. Dispose undoes the subscriptions, so the pair
 * can be repeated each time the list is enabled.
 */
#include "skins/shop/SkinViewModel.h"

#include <string>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "monetization/iap/IIAPService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "skins/shop/SkinView.h"
#include "skins/store/ISkin.h"
#include "skins/store/ISkinStore.h"

namespace game {

SkinViewModel::SkinViewModel(ISkin& skin, SkinView& view, ISkinStore& skinManager, IIAPService& iapService,
                             InfernoOfferService& infernoOffer, SubscriptionRewardService& subscriptionReward)
    : _model(skin),
      _view(&view),
      _skinStore(skinManager),
      _iapService(iapService),
      _infernoOffer(infernoOffer),
      _badgePresenter(skin, view, subscriptionReward),
      _subscription(subscriptionReward) {}

void SkinViewModel::Initialize() {
    SkinView* view = _view.Get();
    // The flag makes a second call do nothing: without it the event tokens would be overwritten
    // and the first handlers could no longer be removed.
    if (!view || _initialized) return;
    _initialized = true;
    // A skin that is not for sale can still be granted later; UpdateState then switches the tile
    // back on.
    if (_model.PurchaseType() == PurchaseType::None && !_model.IsBought()) view->GetGameObject()->SetActive(false);

    _selectedToken = _skinStore.OnNewSelectedEvent.Add(_lifetime, [this](ISkin*) { SetSelectedView(); });
    _boughtToken = _model.onBoughtEvent.Add(_lifetime, [this] { OnPurchased(); });
    _adViewedToken = _model.onAdViewed.Add(_lifetime, [this] { UpdateState(); });
    BindClick();

    view->SetSkinImage(_model.SpriteReference());
    // Must come before UpdateState, because the view picks the text that SetPrice writes to from
    // the purchase type.
    view->SetPurchaseType(_model.PurchaseType());
    SetSelectedView();
    UpdateState();
    _badgePresenter.Initialize();
}

void SkinViewModel::Dispose() {
    if (!_initialized) return;
    _initialized = false;
    _skinStore.OnNewSelectedEvent.Remove(_selectedToken);
    _model.onBoughtEvent.Remove(_boughtToken);
    _model.onAdViewed.Remove(_adViewedToken);
    _selectedToken = _boughtToken = _adViewedToken = {};
    UnbindClick();
    StopWaitingForStore();
    _badgePresenter.Dispose();
}

void SkinViewModel::UpdateState() {
    SkinView* view = _view.Get();
    if (!view) return;
    if (_model.IsBought()) {
        engine::GameObject* tile = view->GetGameObject();
        if (!tile->IsActiveSelf()) tile->SetActive(true);
        view->HideBuyButton();
        return;
    }
    switch (_model.PurchaseType()) {
        case PurchaseType::Coin:
            view->SetPrice(std::to_string(_model.Price()));
            break;
        case PurchaseType::Ad:
            // With 2 of 5 ads watched this gives "2/5".
            view->SetPrice(engine::Format(AD_PROGRESS_FORMAT, _model.ViewedAds(), _model.Price()));
            break;
        case PurchaseType::InAppPack:
            // While the offer runs, SkinBuyer opens it for such a skin instead of starting a
            // single purchase, so a fixed word stands in for the price. Otherwise the pack skin is
            // priced like an in-app one.
            if (_infernoOffer.IsOfferActive()) {
                view->SetPrice(engine::Localization::Get(BUY_KEY));
                break;
            }
            [[fallthrough]];
        case PurchaseType::InApp:
            if (_iapService.IsReady())
                view->SetPrice(_iapService.GetPrice(_model.ProductId()));
            else
                WaitForStore();
            break;
        case PurchaseType::None:
            break;
    }
}

void SkinViewModel::SetSelectedView() {
    SkinView* view = _view.Get();
    if (!view) return;
    const ISkin* selected = _skinStore.GetSelectedSkin();
    view->SetSelected(selected && selected->Id() == _model.Id());
}

void SkinViewModel::OnBuyButtonClicked() {
    _skinStore.Buy(&_model, SOURCE_TAG);
}

void SkinViewModel::OnSelectButtonClicked() {
    _skinStore.Select(&_model);
}

void SkinViewModel::OnPurchased() {
    UpdateState();
    // The bought event also comes when a skin is taken away: the click follows the ownership it has now.
    UnbindClick();
    BindClick();
}

// Ownership is read once, at binding, so the handler goes stale when ownership changes and has to
// be bound anew. A tile without a button gets no handler.
void SkinViewModel::BindClick() {
    SkinView* view = _view.Get();
    engine::Button* button = view ? view->SkinButton() : nullptr;
    if (!button) return;
    if (_model.IsBought())
        _clickToken = button->onClick.Add(_lifetime, [this] { OnSelectButtonClicked(); });
    else
        _clickToken = button->onClick.Add(_lifetime, [this] { OnBuyButtonClicked(); });
}

void SkinViewModel::UnbindClick() {
    SkinView* view = _view.Get();
    engine::Button* button = view ? view->SkinButton() : nullptr;
    if (button && _clickToken) button->onClick.Remove(_clickToken);
    _clickToken = {};
}

// One wait however often the state is shown before the store comes up.
void SkinViewModel::WaitForStore() {
    if (_readyToken) return;
    _readyToken = _iapService.OnReady.Add(_lifetime, [this] {
        // The token is cleared before the redraw so that UpdateState can start a new wait if the
        // store is still not ready; with the token kept, WaitForStore would return at once.
        StopWaitingForStore();
        UpdateState();
    });
}

void SkinViewModel::StopWaitingForStore() {
    if (_readyToken) _iapService.OnReady.Remove(_readyToken);
    _readyToken = {};
}

}  // namespace game
