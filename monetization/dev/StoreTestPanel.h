#pragma once
// The store part of the "Shop Test" developer scene: one row per product id listed in content (id, kind, price,
// owned or not) with a Buy button, so purchases through the store stand-in can be tried without the offer windows.
// Rows are built on the first frame under the list content, named after the product id ("skip_5/Buy"), and
// follow the store's readiness and every purchase.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IIAPService;

class StoreTestPanel : public engine::Component {
    ENGINE_COMPONENT(StoreTestPanel)

public:
    /// The row text of a product: id, kind, price and whether it is owned (the price waits for the store).
    static std::string Describe(const IIAPService& store, const std::string& productId);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Buy(const std::string& productId);
    void Refresh();
    void OnPurchaseProcess(const std::string& productId);

    std::vector<std::string> _productIds;
    float _rowHeight = 48;
    int _fontSize = 22;
    engine::Ref<engine::RectTransform> _list;
    RuntimeOnly<IIAPService*> _iapService{nullptr};  // a service: lives for the whole run
};

}  // namespace game
