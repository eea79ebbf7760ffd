/*
 * Builds shop services and tiles in code for tests. The rig's constructor creates the bonus, skip,
 * popup and canvas services first, because the subscription takes references to them; it then
 * registers the subscription, starts the base rig and registers the skin manager. A test sets day
 * counts through the `subscription` pointer, makes tiles with the static MakeTile and reads the
 * outcome from the returned TileParts, whose plain pointers own nothing. Tile components are wired
 * by serialized field name through a LoadContext, so renaming such a field means changing the
 * names here too.
 */
#pragma once
// The skin rig with what the shop lists need besides: a VIP subscription whose schedule the test sets, and tiles
// built like the shipped tile template (every SkinView field wired to its own object), so tests read what a player
// would see on a tile.
#include <map>
#include <memory>
#include <string>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/assets/AsyncSpriteImage.h"
#include "framework/popups/GameCanvasService.h"
#include "framework/popups/PopupArbiter.h"
#include "framework/startup/UpdateContext.h"
#include "modes/levels/SkipStoreService.h"
#include "monetization/iap/IAPButtonView.h"
#include "monetization/subscription/SubscriptionRewardService.h"
#include "player/bonuses/BonusService.h"
#include "player/stats/PlayerBikeStats.h"
#include "skins/shop/SkinView.h"
#include "skins/testing/SkinTestRig.h"

namespace game::testing {

/// A subscription whose days per skin id the test sets; an id it lacks is not scheduled (-1).
class FakeSubscription : public SubscriptionRewardService {
public:
    using SubscriptionRewardService::SubscriptionRewardService;
    // Looked up on every call, so a test may change it between refreshes. An entry of 0 is
    // returned as 0 and stays distinct from the -1 of an absent id.
    std::map<std::string, int> days;
    int GetDaysUntilSkinUnlock(const std::string& skinId) const override {
        // Uses find because the method is const and operator[] would insert a 0 for an unknown id.
        auto it = days.find(skinId);
        return it == days.end() ? -1 : it->second;
    }
};

/// One tile's objects, as the template has them.
struct TileParts {
    SkinView* view = nullptr;
    engine::GameObject* buyButton = nullptr;
    engine::GameObject* inAppBuyButton = nullptr;
    engine::GameObject* outline = nullptr;
    engine::GameObject* shading = nullptr;
    engine::GameObject* badge = nullptr;
    engine::Text* price = nullptr;
    engine::Text* inAppPrice = nullptr;
    engine::Text* badgeText = nullptr;
    engine::Button* button = nullptr;
    IAPButtonView* iap = nullptr;

    // Reads the tile's own active flag, whatever its parents' state.
    bool Shown() const { return view->GetGameObject()->IsActiveSelf(); }
    /// The price the player reads: the in-app one when its button is up.
    std::string Price() const {
        // The in-app button wins when both are up, as they are on a tile fresh from MakeTile; with
        // neither up the result is empty.
        return inAppBuyButton->IsActiveSelf() ? inAppPrice->GetText()
               : buyButton->IsActiveSelf()    ? price->GetText()
                                              : "";
    }
};

struct SkinShopRig : SkinRig {
    // Declared before `bonuses`, which takes a reference to it, so it is built earlier and
    // destroyed later.
    PlayerBikeStats stats{remoteConfig};
    std::unique_ptr<BonusService> bonuses;
    std::unique_ptr<SkipStoreService> skips;
    std::unique_ptr<PopupArbiter> popups;
    std::unique_ptr<GameCanvasService> canvases;
    // Not owned: the service locator holds the object.
    FakeSubscription* subscription = nullptr;

    SkinShopRig() {
        UpdateContext* context = engine::GameObject::Create("Shop UpdateContext")->AddComponent<UpdateContext>();
        bonuses = std::make_unique<BonusService>(*context, stats);
        skips = std::make_unique<SkipStoreService>();
        popups = std::make_unique<PopupArbiter>(*context);
        canvases = std::make_unique<GameCanvasService>();
        ServiceLocator::Current()->Register<SubscriptionRewardService>(std::make_unique<FakeSubscription>(
            *iap, *placeholderManager(), *saves, *bonuses, *skips, *popups, *canvases));
        // Ownership moved into the locator on registration, so the pointer is fetched back. The
        // downcast holds because the service registered just above is a FakeSubscription.
        subscription = static_cast<FakeSubscription*>(&ServiceLocator::GetService<SubscriptionRewardService>());
        Start();
        // Has to follow Start, which builds the manager.
        ServiceLocator::Current()->Register<SkinManager>(*skins);
    }

    /// A tile like the template's: its in-app price component starts disabled.
    static TileParts MakeTile(const std::string& name = "Tile") {
        TileParts t;
        engine::GameObject* root = engine::GameObject::Create(name);
        t.button = root->AddComponent<engine::Button>();
        auto child = [root](const std::string& childName, bool active = true) {
            engine::GameObject* object = engine::GameObject::Create(childName);
            object->GetTransform()->SetParent(root->GetTransform());
            object->SetActive(active);
            return object;
        };
        t.buyButton = child("Buy");
        t.inAppBuyButton = child("InAppBuy");
        // The outline and the badge start hidden, so a test that finds one active knows the view
        // turned it on.
        t.outline = child("Outline", false);
        t.shading = child("Shading");
        t.badge = child("Badge", false);
        t.price = child("Price")->AddComponent<engine::Text>();
        t.inAppPrice = child("InAppPrice")->AddComponent<engine::Text>();
        t.badgeText = child("BadgeText")->AddComponent<engine::Text>();
        auto* icon = child("Icon")->AddComponent<AsyncSpriteImage>();
        auto* currency = child("Currency")->AddComponent<engine::Image>();
        t.iap = root->AddComponent<IAPButtonView>();
        t.iap->SetEnabled(false);
        t.view = root->AddComponent<SkinView>();

        engine::LoadContext context("shop test tile");
        context.AddLocal("buy", t.buyButton);
        context.AddLocal("inAppBuy", t.inAppBuyButton);
        context.AddLocal("outline", t.outline);
        context.AddLocal("shading", t.shading);
        context.AddLocal("badge", t.badge);
        context.AddLocal("price", t.price);
        context.AddLocal("inAppPrice", t.inAppPrice);
        context.AddLocal("badgeText", t.badgeText);
        context.AddLocal("icon", icon);
        context.AddLocal("currency", currency);
        context.AddLocal("button", t.button);
        context.AddLocal("iap", t.iap);
        // The same price label is registered twice: as its Text component for SkinView and as its
        // object for IAPButtonView.
        context.AddLocal("inAppPriceObject", t.inAppPrice->GetGameObject());
        const engine::SerializedType* iapType = engine::ComponentRegistry::Find<IAPButtonView>();
        // Here `_buyButton` is the Button component on the root, while the field of the same name
        // in SkinView below takes the "Buy" child object.
        context.ReadFields(*iapType, iapType->Cast(*t.iap),
                           engine::Json{{"_buyButton", "button"}, {"_price", "inAppPriceObject"}});
        const engine::SerializedType* type = engine::ComponentRegistry::Find<SkinView>();
        context.ReadFields(*type, type->Cast(*t.view),
                           engine::Json{{"_buyButton", "buy"},
                                        {"_inAppBuyButton", "inAppBuy"},
                                        {"_selectedOutline", "outline"},
                                        {"_shading", "shading"},
                                        {"_skin", "icon"},
                                        {"_currency", "currency"},
                                        {"_priceText", "price"},
                                        {"_inAppPriceText", "inAppPrice"},
                                        {"_skinButton", "button"},
                                        {"_iAPButtonView", "iap"},
                                        {"_subscriptionBadgeRoot", "badge"},
                                        {"_subscriptionBadgeText", "badgeText"}});
        return t;
    }

private:
    // The subscription keeps a reference to a manager it never uses here; the rig's own is built after it.
    SkinManager* placeholderManager() {
        // Built on first use, which is in the constructor body, when all members are already
        // initialized.
        if (!unusedManager) unusedManager = std::make_unique<SkinManager>(*ads, *bank, remoteConfig);
        return unusedManager.get();
    }
    std::unique_ptr<SkinManager> unusedManager;
};

}  // namespace game::testing
