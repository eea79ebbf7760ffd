#pragma once
// The consent SDK stand-in's form (see ConsentInformation for its settings and threading).
//
// Loaded and shown only when the consent status says consent is required; otherwise it is dismissed at once
// without an error. Set to "ask" it is a modal dialog ("ConsentForm", above every canvas and kept across scene
// loads) whose two buttons ("Consent", "Decline") give or refuse consent; "consent" and "decline" answer without a
// dialog; "error" fails with the text "consent.form_error". Either choice dismisses the form and allows ad
// requests (a refusal still allows non-personalised ads). The choice takes effect when it is made; the dismissal
// callback follows on a worker thread.
#include "sdk/consent/ConsentInformation.h"

namespace sdk {

class ConsentForm {
public:
    ConsentForm() = delete;

    /// Shows the form when consent is required; `onDismissed` gets the form's error or none, once, on a worker
    /// thread. Needs a running application (throws without one). Main thread.
    static void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed);

    /// Name of the dialog's root object, and of its buttons under "ConsentForm/Panel/".
    static constexpr const char* DIALOG = "ConsentForm";
    static constexpr const char* CONSENT_BUTTON = "Consent";
    static constexpr const char* DECLINE_BUTTON = "Decline";
};

}  // namespace sdk
