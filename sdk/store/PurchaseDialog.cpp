#include "sdk/store/PurchaseDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

// Above the game's overlays and the test ads: the dialog is modal.
constexpr int kSortingOrder = 30100;

engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

void Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
           engine::Vector2 boxSize, engine::Vector2 position, engine::Color color) {
    engine::RectTransform* rect = Box(name, parent, boxSize, position);
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
}

// Ends the dialog once, whichever button comes first.
struct PendingChoice {
    std::function<void(PurchaseDialog::Choice)> onChoice;
    bool answered = false;
};

void ChoiceButton(engine::Transform* panel, const char* name, const char* text, engine::Vector2 position,
                  engine::Color color, std::shared_ptr<PendingChoice> pending, PurchaseDialog::Choice choice,
                  engine::GameObject* dialog) {
    engine::RectTransform* rect = Box(name, panel, {300, 130}, position);
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    Label(rect, "Label", text, 44, {300, 130}, {0, 0}, engine::Color::white());
    engine::Ref<engine::GameObject> dialogRef(dialog);
    button->onClick.Add([pending, choice, dialogRef] {
        if (pending->answered) return;
        pending->answered = true;
        if (engine::GameObject* d = dialogRef.Get()) engine::Object::Destroy(d);
        if (pending->onChoice) pending->onChoice(choice);
    });
}

}  // namespace

void PurchaseDialog::Open(const Product& product, std::function<void(Choice)> onChoice) {
    auto pending = std::make_shared<PendingChoice>();
    pending->onChoice = std::move(onChoice);

    engine::GameObject* root = engine::GameObject::Create(Purchasing::DIALOG);
    engine::RectTransform::Ensure(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::DontDestroyOnLoad(root);

    // The dimming takes every pointer, so nothing of the game can be pressed while the dialog is up.
    engine::RectTransform* dim = engine::RectTransform::CreateObject("Dim", root->GetTransform());
    dim->SetAnchorMin({0, 0});
    dim->SetAnchorMax({1, 1});
    dim->SetOffsetMin({0, 0});
    dim->SetOffsetMax({0, 0});
    dim->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0, 0, 0, 0.6f));

    engine::RectTransform* panel = Box("Panel", root->GetTransform(), {1100, 640}, {0, 0});
    panel->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.97f, 0.97f, 0.98f, 1));
    const engine::Color ink(0.13f, 0.15f, 0.2f, 1);
    Label(panel, "Title", "Confirm your purchase", 56, {1000, 90}, {0, 230}, ink);
    Label(panel, "Product", product.definition.storeSpecificId, 48, {1000, 70}, {0, 120}, ink);
    Label(panel, "Kind", ToString(product.definition.type), 36, {1000, 60}, {0, 50}, ink);
    Label(panel, "Price", product.metadata.localizedPriceString, 64, {1000, 90}, {0, -40},
          engine::Color(0.1f, 0.5f, 0.2f, 1));
    ChoiceButton(panel, Purchasing::BUY_BUTTON, "Buy", {-340, -200}, engine::Color(0.1f, 0.6f, 0.3f, 1), pending,
                 Choice::Buy, root);
    ChoiceButton(panel, Purchasing::CANCEL_BUTTON, "Cancel", {0, -200}, engine::Color(0.45f, 0.5f, 0.58f, 1), pending,
                 Choice::Cancel, root);
    ChoiceButton(panel, Purchasing::FAIL_BUTTON, "Fail", {340, -200}, engine::Color(0.8f, 0.25f, 0.2f, 1), pending,
                 Choice::Fail, root);
}

}  // namespace sdk
