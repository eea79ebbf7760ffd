#include "monetization/dev/StoreTestPanel.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(StoreTestPanel, FW_FIELD(_productIds), FW_FIELD(_rowHeight), FW_FIELD(_fontSize), FW_FIELD(_list))

namespace {

constexpr float kBuyWidth = 130;
constexpr const char* kLabel = "Label";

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

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::RectTransform* rt = engine::RectTransform::CreateObject(name, parent);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return rt;
}

engine::Text* MakeLabel(engine::Transform* parent, const std::string& text, int fontSize, engine::TextAnchor anchor,
                        float rightInset) {
    engine::RectTransform* rt = MakeRect(kLabel, parent, {0, 0}, {1, 1}, {8, 0}, {-rightInset, 0});
    auto* label = rt->GetGameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(anchor);
    label->SetColor(engine::Color(1, 1, 1, 1));
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

}  // namespace

std::string StoreTestPanel::Describe(const IIAPService& store, const std::string& productId) {
    if (!store.IsReady()) {
        const bool owned = store.ProductIsBought(productId);
        return productId + "  ...  " + (owned ? "<color=#FFD700>owned</color>" : "<color=#B0B0B0>not owned</color>");
    }
    std::string text = productId + "  " + KindName(store.ProductType(productId)) + "  " + store.GetPrice(productId);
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
    if (!list || !ServiceLocator::HasService<IIAPService>()) return;
    IIAPService* store = &ServiceLocator::GetService<IIAPService>();
    _iapService = store;
    list->SetSizeDelta({list->GetSizeDelta().x, _rowHeight * float(_productIds.size())});
    for (size_t i = 0; i < _productIds.size(); ++i) {
        const std::string id = _productIds[i];
        const float top = -_rowHeight * float(i);
        engine::RectTransform* row = MakeRect(id, list, {0, 1}, {1, 1}, {0, top - _rowHeight + 2}, {0, top - 2});
        row->GetGameObject()->AddComponent<engine::Image>()->SetColor(i % 2 ? engine::Color(0.16f, 0.2f, 0.3f, 0.9f)
                                                                            : engine::Color(0.2f, 0.25f, 0.36f, 0.9f));
        MakeLabel(row, Describe(*store, id), _fontSize, engine::TextAnchor::MiddleLeft, kBuyWidth + 16);
        engine::RectTransform* buyRect = MakeRect("Buy", row, {1, 0}, {1, 1}, {-8 - kBuyWidth, 4}, {-8, -4});
        buyRect->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.6f, 0.3f, 1));
        auto* buy = buyRect->GetGameObject()->AddComponent<engine::Button>();
        MakeLabel(buyRect, "Buy", _fontSize, engine::TextAnchor::MiddleCenter, 8);
        buy->onClick.Add(this, [this, id] { Buy(id); });
    }
    store->OnReady.Add(this, &StoreTestPanel::Refresh);
    store->OnPurchaseProcess.Add(this, &StoreTestPanel::OnPurchaseProcess);
}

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

void StoreTestPanel::OnPurchaseProcess(const std::string& /*productId*/) {
    Refresh();
}

void StoreTestPanel::Refresh() {
    IIAPService* store = *_iapService;
    engine::RectTransform* list = _list.Get();
    if (!store || !list) return;
    for (const std::string& id : _productIds)
        if (engine::Transform* row = list->Find(id))
            if (engine::Transform* label = row->Find(kLabel))
                if (auto* text = label->GetGameObject()->GetComponent<engine::Text>())
                    text->SetText(Describe(*store, id));
}

}  // namespace game
