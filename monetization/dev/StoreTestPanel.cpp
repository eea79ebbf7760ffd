/*
 * Builds one text row with a Buy button for each configured product id and keeps the texts in step
 * with the store. Start creates the rows and subscribes to the store; its two events both end in
 * Refresh, which finds the rows again by name and rewrites their labels through Describe. Buy
 * hands the id to the store, and the result comes back through the purchase event.
 */
#include "monetization/dev/StoreTestPanel.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ui/DevListRows.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(StoreTestPanel, FW_FIELD(_productIds), FW_FIELD(_rowHeight), FW_FIELD(_fontSize), FW_FIELD(_list))

namespace {

// Also sets the label's last argument, kBuyWidth + 16 = 146, so a change here affects both the
// button and the text beside it.
constexpr float kBuyWidth = 130;

// Consumable leaves the switch and shares the final return, so a value outside the enum also reads
// "Consumable" and a string is returned in every case.
const char* KindName(IAPProductType type) {
    switch (type) {
        case IAPProductType::NonConsumable:
            return "NonConsumable";
        case IAPProductType::Subscription:
            return "Subscription";
        case IAPProductType::Consumable:
            break;
    }
    return "Consumable";
}

}  // namespace

std::string StoreTestPanel::Describe(const IIAPService& store, const std::string& productId) {
    // Until the store is ready, kind and price are not asked for and "..." takes their place;
    // ownership is already shown.
    if (!store.IsReady()) {
        const bool owned = store.ProductIsBought(productId);
        return productId + "  ...  " + (owned ? "<color=#FFD700>owned</color>" : "<color=#B0B0B0>not owned</color>");
    }
    std::string text = productId + "  " + KindName(store.ProductType(productId)) + "  " + store.GetPrice(productId);
    // The append happens after the ownership query returns. If the query throws, text still holds
    // id, kind and price, and the catalogue note is added to that.
    try {
        text +=
            store.ProductIsBought(productId) ? "  <color=#FFD700>owned</color>" : "  <color=#B0B0B0>not owned</color>";
    } catch (const std::exception&) {
        text += "  <color=#FF6060>not in the catalogue</color>";
    }
    return text;
}

void StoreTestPanel::Start() {
    engine::RectTransform* list = _list.Get();
    // Leaving here keeps _iapService null, which OnDestroy, Buy and Refresh each test before they
    // use it.
    if (!list || !ServiceLocator::HasService<IIAPService>()) return;
    IIAPService* store = &ServiceLocator::GetService<IIAPService>();
    _iapService = store;
    // Sizes the content to hold all rows: 3 products at the default height of 48 give 144. The
    // width is kept.
    list->SetSizeDelta({list->GetSizeDelta().x, _rowHeight * float(_productIds.size())});
    for (size_t i = 0; i < _productIds.size(); ++i) {
        // The click handler captures its own copy of the id, so it does not depend on the loop or
        // on the vector's storage.
        const std::string id = _productIds[i];
        engine::RectTransform* row = devlist::Row(id, list, i, _rowHeight);
        devlist::Label(row, Describe(*store, id), _fontSize, engine::TextAnchor::MiddleLeft, kBuyWidth + 16);
        engine::Button* buy =
            devlist::Button("Buy", row, -8, kBuyWidth, "Buy", _fontSize, engine::Color(0.2f, 0.6f, 0.3f, 1));
        buy->onClick.Add(this, [this, id] { Buy(id); });
    }
    // Both subscriptions are undone in OnDestroy with the same object and method pairs; a new one
    // added here needs its counterpart there.
    store->OnReady.Add(this, &StoreTestPanel::Refresh);
    store->OnPurchaseProcess.Add(this, &StoreTestPanel::OnPurchaseProcess);
}

// The store outlives the panel, so handlers left behind would be called on a destroyed object.
void StoreTestPanel::OnDestroy() {
    IIAPService* store = *_iapService;
    if (!store) return;
    store->OnReady.Remove(this, &StoreTestPanel::Refresh);
    store->OnPurchaseProcess.Remove(this, &StoreTestPanel::OnPurchaseProcess);
}

void StoreTestPanel::Buy(const std::string& productId) {
    IIAPService* store = *_iapService;
    if (!store) return;
    // The panel is a tester's tool: a tap before the store is up says so instead of throwing.
    if (!store->IsReady()) {
        engine::Debug::LogWarning("StoreTestPanel: the store is not ready; " + productId + " is not bought");
        return;
    }
    store->StartPurchase(productId);
}

// Every row is redrawn whichever product was bought, because one purchase can make other products
// count as owned, as a pack does with "no_ads".
void StoreTestPanel::OnPurchaseProcess(const std::string& /*productId*/) {
    Refresh();
}

// Relies on Start having named each row after its product id. A row, label or text that is no
// longer there is skipped, and the others are still updated.
void StoreTestPanel::Refresh() {
    IIAPService* store = *_iapService;
    engine::RectTransform* list = _list.Get();
    if (!store || !list) return;
    for (const std::string& id : _productIds)
        if (engine::Transform* row = list->Find(id))
            if (engine::Transform* label = row->Find(devlist::LABEL))
                if (auto* text = label->GetGameObject()->GetComponent<engine::Text>())
                    text->SetText(Describe(*store, id));
}

}  // namespace game
