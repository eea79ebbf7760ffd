#pragma once
// One tile of the skin shop: the icon, the price (coins, ad progress or the store's price), the selected outline,
// the VIP badge and the tile's button. A SkinViewModel drives it; the tile itself decides nothing.
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "skins/config/PurchaseType.h"

namespace game {

class AsyncSpriteImage;
class IAPButtonView;

class SkinView : public engine::Component {
    ENGINE_COMPONENT(SkinView)

public:
    /// Shows how the skin is sold: the coin or video-ad icon as currency, or the in-app price for store skins.
    void SetPurchaseType(PurchaseType type);
    /// Writes the price: into the in-app price text on a store tile, else into the plain price text.
    void SetPrice(const std::string& price);
    /// Loads the skin's icon.
    void SetSkinImage(const engine::AssetReferenceSprite& reference);
    /// The owned look: no buy buttons, no shading, the in-app price off and the tile clickable.
    void HideBuyButton();
    void SetSelected(bool selected);
    /// Shows the VIP badge with `text`.
    void SetSubscriptionBadge(const std::string& text);
    void HideSubscriptionBadge();
    /// The tile's button (null when the template lacks it).
    engine::Button* SkinButton() const { return _skinButton.Get(); }
    /// True once a store purchase type was shown.
    bool IsInApp() const { return _isInApp; }

private:
    engine::Ref<engine::GameObject> _buyButton;
    engine::Ref<engine::GameObject> _inAppBuyButton;
    engine::Ref<engine::GameObject> _selectedOutline;
    engine::Ref<engine::GameObject> _shading;
    engine::Ref<AsyncSpriteImage> _skin;
    engine::Ref<engine::Image> _currency;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _inAppPriceText;
    engine::Ref<engine::Button> _skinButton;
    engine::Ref<engine::Sprite> _coinSprite;
    engine::Ref<engine::Sprite> _videoAdSprite;
    engine::Ref<engine::Sprite> _yanSprite;
    engine::Ref<IAPButtonView> _iAPButtonView;
    engine::Ref<engine::GameObject> _subscriptionBadgeRoot;
    engine::Ref<engine::Text> _subscriptionBadgeText;
    bool _isInApp = false;
};

}  // namespace game
