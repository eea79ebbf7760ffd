#pragma once
// A shop entry for one store product: its price once the store is up, a wait mark while a purchase runs, and a
// sold mark (or the whole entry hidden) once a non-consumable is owned. Consumables such as skip packs stay on
// sale and raise onItemPurchased after every completed purchase.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IIAPService;

class ShopItem : public engine::Component {
    ENGINE_COMPONENT(ShopItem)

public:
    /// A purchase of this entry's product went through.
    engine::Event<> onItemPurchased;

    /// The buy tap: starts the purchase.
    void OnBuyBottonClicked();
    /// A failed or cancelled purchase: only the wait mark goes.
    void OnPurchaseFailed(const std::string& productId, const std::string& error);

    void Awake() override;
    void OnDestroy() override;

protected:
    /// A completed purchase of any product.
    virtual void GiveValue(const std::string& productId);

private:
    void UpdateView();
    void MarkBought();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);

    std::string _productId;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::GameObject> _waitPrice;
    engine::Ref<engine::GameObject> _soldObject;
    engine::Ref<engine::GameObject> _purchaseWaitObject;
    bool _hideIfBought = false;
    RuntimeOnly<IIAPService*> _iapService{nullptr};  // a service: lives for the whole run
    RuntimeOnly<bool> _buyBound{false};
};

}  // namespace game
