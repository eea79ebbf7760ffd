/*
 * Runs the consent form from the call that asks for it to the callback that reports its dismissal.
 * A status other than Required ends the call at once; otherwise the configured answer is applied
 * directly or, for Ask, a dialog is built and the answer comes later from one of its buttons. Both
 * ways end in one shared PendingForm, which lets only the first answer through, updates the status
 * kept by ConsentState, records the outcome and then hands it to the caller's callback on a worker
 * thread.
 */
#include "sdk/consent/ConsentForm.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/consent/ConsentState.h"
#include "sdk/overlay/StandInUi.h"

namespace sdk {

namespace {

constexpr const char* kCall = "LoadAndShowConsentFormIfRequired";
// Above every canvas of the game, its overlays included: the form is modal.
constexpr int kSortingOrder = 30000;

// Ends the form once: the choice takes effect, then the dismissal callback runs on the SDK's thread.
struct PendingForm {
    ConsentCallback onDismissed;
    bool answered = false;

    void Answer(ConsentFormAnswer answer, const std::string& formError) {
        // Both buttons can be pressed in one frame, before the destroyed dialog is gone; without
        // this check the callback would run twice.
        if (answered) return;
        answered = true;
        std::optional<FormError> error;
        engine::Application* app = engine::Application::Current();
        // An error leaves the status at Required, so a later call can ask again; Consent and
        // Decline both set Obtained, which is what allows ads.
        if (answer == ConsentFormAnswer::Error)
            error = FormError{2, formError};
        else if (app)
            ConsentState::Of(*app).SetStatus(ConsentStatus::Obtained);
        ConsentState::Record({{"answer", kCall},
                              {"choice", ToString(answer)},
                              {"status", ToString(ConsentInformation::GetConsentStatus())},
                              {"error", error ? engine::Json(error->Message) : engine::Json()}});
        // The lambda refers to the local error and to this object, so the worker must finish
        // before this method returns.
        ConsentState::DeliverOnWorker([&] {
            if (onDismissed) onDismissed(error);
        });
    }
};

void ChoiceButton(engine::Transform* panel, const char* name, const char* text, engine::Vector2 position,
                  engine::Color color, std::shared_ptr<PendingForm> form, ConsentFormAnswer answer,
                  engine::GameObject* dialog) {
    engine::Button* button = ui::MakeButton(name, panel, text, {420, 130}, position, color, engine::Color::white());
    // The handler must not assume the dialog still exists, so it holds a Ref and tests it; the
    // shared form stays alive through the handlers' copies.
    engine::Ref<engine::GameObject> dialogRef(dialog);
    button->onClick.Add([form, answer, dialogRef] {
        if (engine::GameObject* d = dialogRef.Get()) engine::Object::Destroy(d);
        form->Answer(answer, "");
    });
}

// The form as a dialog on its own canvas, kept across scene loads until answered.
void ShowDialog(std::shared_ptr<PendingForm> form) {
    engine::GameObject* root = engine::GameObject::Create(ConsentForm::DIALOG);
    engine::OverlayCanvas::Build(*root, kSortingOrder);
    engine::GameObject::DontDestroyOnLoad(root);

    // The dimming takes every pointer, so nothing of the game can be pressed while the form is up.
    ui::Cover("Dim", root->GetTransform())
        ->GetGameObject()
        ->AddComponent<engine::Image>()
        ->SetColor(engine::Color(0, 0, 0, 0.6f));

    engine::RectTransform* panel = ui::Box("Panel", root->GetTransform(), {1100, 640}, {0, 0});
    panel->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.97f, 0.97f, 0.98f, 1));
    const engine::Color ink(0.13f, 0.15f, 0.2f, 1);
    ui::Label("Label", panel, "Your privacy choices", 56, {1000, 90}, {0, 220}, ink);
    ui::Label("Label", panel, "We and our partners use data to tailor the ads you see.", 32, {1000, 60}, {0, 110}, ink);
    ui::Label("Label", panel, "You can change your choice later in the settings.", 32, {1000, 60}, {0, 50}, ink);
    ChoiceButton(panel->GetTransform(), ConsentForm::CONSENT_BUTTON, "Consent", {-240, -170},
                 engine::Color(0.1f, 0.45f, 0.9f, 1), form, ConsentFormAnswer::Consent, root);
    ChoiceButton(panel->GetTransform(), ConsentForm::DECLINE_BUTTON, "Do not consent", {240, -170},
                 engine::Color(0.45f, 0.5f, 0.58f, 1), form, ConsentFormAnswer::Decline, root);
}

}  // namespace

void ConsentForm::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    // Thread and application are checked before the first record, so a refused call leaves no
    // trace in the log.
    ConsentState::RequireMainThread(kCall);
    engine::Application& app = engine::Application::Require();
    const ConsentBehaviour behaviour = ConsentInformation::Configuration();
    ConsentState::Record({{"call", kCall}, {"form", ToString(behaviour.form)}});
    // Shared because a dialog outlives this call: its two button handlers then own the form.
    auto form = std::make_shared<PendingForm>();
    form->onDismissed = std::move(onDismissed);
    // Unknown counts as not required too: called before any update has answered, the form is
    // dismissed without being shown.
    if (ConsentState::Of(app).Status() != ConsentStatus::Required) {
        // Nothing to ask: dismissed at once, without an error and without a choice.
        ConsentState::Record({{"answer", kCall}, {"choice", nullptr}, {"error", nullptr}});
        ConsentState::DeliverOnWorker([&] {
            if (form->onDismissed) form->onDismissed(std::nullopt);
        });
        return;
    }
    if (behaviour.form == ConsentFormAnswer::Ask)
        ShowDialog(form);
    else
        form->Answer(behaviour.form, behaviour.formError);
}

}  // namespace sdk
