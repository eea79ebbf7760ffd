/*
 * Builds the purchase panel in code and reports the pressed button through a callback. Open
 * creates a root object that survives scene loads, lays a dimming image and a panel under it,
 * fills in the product's texts and adds three buttons. The buttons share one PendingChoice, which
 * holds the callback and remembers whether an answer was given, so the first press decides and
 * later ones do nothing.
 */
#include "sdk/store/PurchaseDialog.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/overlay/StandInUi.h"

namespace sdk {

namespace {

// Above the game's overlays and the test ads: the dialog is modal.
constexpr int kSortingOrder = 30100;

// Ends the dialog once, whichever button comes first.
struct PendingChoice {
    // May be empty; the button handler tests it before the call.
    std::function<void(PurchaseDialog::Choice)> onChoice;
    bool answered = false;
};

// The handler owns a share of `pending`, so the callback outlives Open, which returns while the
// panel is still up. The dialog is held through a Ref and looked up at press time instead of
// through the raw pointer.
void ChoiceButton(engine::Transform* panel, const char* name, const char* text, engine::Vector2 position,
                  engine::Color color, std::shared_ptr<PendingChoice> pending, PurchaseDialog::Choice choice,
                  engine::GameObject* dialog) {
    engine::Button* button = ui::MakeButton(name, panel, text, {300, 130}, position, color, engine::Color::white());
    engine::Ref<engine::GameObject> dialogRef(dialog);
    button->onClick.Add([pending, choice, dialogRef] {
        if (pending->answered) return;
        // Set before the callback runs, so a second press that arrives during it, or before the
        // dialog has disappeared, is dropped.
        pending->answered = true;
        // Destruction is requested ahead of the callback, so whatever the callback starts does not
        // have to close this dialog.
        if (engine::GameObject* d = dialogRef.Get()) engine::Object::Destroy(d);
        if (pending->onChoice) pending->onChoice(choice);
    });
}

}  // namespace

void PurchaseDialog::Open(const Product& product, std::function<void(Choice)> onChoice) {
    auto pending = std::make_shared<PendingChoice>();
    pending->onChoice = std::move(onChoice);

    engine::GameObject* root = engine::GameObject::Create(Purchasing::DIALOG);
    engine::OverlayCanvas::Build(*root, kSortingOrder);
    engine::GameObject::DontDestroyOnLoad(root);

    // The dimming takes every pointer, so nothing of the game can be pressed while the dialog is up.
    ui::Cover("Dim", root->GetTransform())
        ->GetGameObject()
        ->AddComponent<engine::Image>()
        ->SetColor(engine::Color(0, 0, 0, 0.6f));

    engine::RectTransform* panel = ui::Box("Panel", root->GetTransform(), {1100, 640}, {0, 0});
    panel->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.97f, 0.97f, 0.98f, 1));
    const engine::Color ink(0.13f, 0.15f, 0.2f, 1);
    ui::Label("Title", panel, "Confirm your purchase", 56, {1000, 90}, {0, 230}, ink);
    ui::Label("Product", panel, product.definition.storeSpecificId, 48, {1000, 70}, {0, 120}, ink);
    ui::Label("Kind", panel, ToString(product.definition.type), 36, {1000, 60}, {0, 50}, ink);
    ui::Label("Price", panel, product.metadata.localizedPriceString, 64, {1000, 90}, {0, -40},
              engine::Color(0.1f, 0.5f, 0.2f, 1));
    // The three buttons are 300 wide with centres 340 apart (-340, 0, 340), which leaves gaps of
    // 40. All of them get the same `pending` and the same root.
    ChoiceButton(panel, Purchasing::BUY_BUTTON, "Buy", {-340, -200}, engine::Color(0.1f, 0.6f, 0.3f, 1), pending,
                 Choice::Buy, root);
    ChoiceButton(panel, Purchasing::CANCEL_BUTTON, "Cancel", {0, -200}, engine::Color(0.45f, 0.5f, 0.58f, 1), pending,
                 Choice::Cancel, root);
    ChoiceButton(panel, Purchasing::FAIL_BUTTON, "Fail", {340, -200}, engine::Color(0.8f, 0.25f, 0.2f, 1), pending,
                 Choice::Fail, root);
}

}  // namespace sdk
