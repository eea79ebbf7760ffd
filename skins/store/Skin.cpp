/*
 * Holds the changing state of one skin, ownership and watched ads, and announces changes through
 * events; price and type are read from the configuration.
 */
#include "skins/store/Skin.h"

namespace game {

Skin::Skin(const SkinConfig& config) : _id(config.GetId()), _config(&config) {}

void Skin::Buy() {
    _isBought = true;
    onBoughtEvent.Invoke();
}

void Skin::GetForFree() {
    _isBought = true;
    onBoughtEvent.Invoke();
}

void Skin::IncreaseViewedAds() {
    // For other types the price is not a number of ads, so there is nothing to count.
    if (PurchaseType() != game::PurchaseType::Ad) return;
    ++_viewedAds;
    // The ad that completes the price raises nothing here: the purchase that follows raises onBoughtEvent.
    if (_viewedAds < Price()) onAdViewed.Invoke();
}

void Skin::Setup(bool isBought, int viewedAds) {
    _isBought = isBought;
    _viewedAds = viewedAds;
    // A save with 5 of 5 ads but no ownership loads as owned.
    if (PurchaseType() == game::PurchaseType::Ad && _viewedAds >= Price() && !_isBought) _isBought = true;
}

void Skin::Remove() {
    _isBought = false;
    onBoughtEvent.Invoke();
}

void Skin::Select() {
    _selected = true;
    onSelectedEvent.Invoke();
}

void Skin::Deselect() {
    _selected = false;
    onSelectedEvent.Invoke();
}

}  // namespace game
