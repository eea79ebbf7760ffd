#pragma once
// The buy button of one store product: not clickable until the store is up, then clickable with its price shown
// in place of the waiting mark; onIapServiceReady tells content that moment. A press shows the purchase-wait mark.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Button.h"

namespace game {

class IIAPService;

class IAPButtonView : public engine::Component {
    ENGINE_COMPONENT(IAPButtonView)

public:
    /// Raised once the store is ready and the button shows its price.
    engine::SceneEvent<> onIapServiceReady;

    /// The button's press, wired in content.
    void OnBuyBottonClicked();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateView();

    engine::Ref<engine::GameObject> _purchaseWaitObject;
    engine::Ref<engine::GameObject> _price;
    engine::Ref<engine::GameObject> _waitPrice;
    engine::Ref<engine::Button> _buyButton;
    IIAPService* _iapService = nullptr;
    engine::EventToken _readyToken{};
};

}  // namespace game
