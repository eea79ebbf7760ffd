#pragma once
// Stand-in for the platform's user-messaging consent SDK: whether ads may be requested, the update of the consent
// information and the consent status. The form is ConsentForm.
//
// An update answers after "consent.update_delay_s" seconds on the engine's clock (real time, whatever the game's
// time scale), as set by "consent.status": "obtained" and "not_required" allow ad requests, "required" asks for the
// form, "error" fails with the text "consent.update_error", "silent" never answers. Consent reached (an update that
// allows ads, or a dismissed form) is kept in consent.json in the data directory, so a later run starts with ads
// requestable; Reset forgets it. Each call and each answer is a line in consent.jsonl.
//
// Calls are made on the main thread (elsewhere they throw). Callbacks come on a worker thread of the SDK, joined before
// the frame goes on: a caller must post what it does back to the main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class Settings;

/// What the SDK knows of the user's consent.
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

/// An error handed to a callback.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

/// A callback's outcome: an error, or none.
using ConsentCallback = std::function<void(const std::optional<FormError>&)>;

/// The request of an information update: the defaults are all the game sends.
struct ConsentRequestParameters {};

/// How the stand-in answers an update.
enum class ConsentUpdateAnswer { Obtained, NotRequired, Required, Error, Silent };
/// How the stand-in's form is answered: a dialog the player answers, consent, refusal, or a form that fails.
enum class ConsentFormAnswer { Ask, Consent, Decline, Error };

/// The settings names ("obtained", ..., "ask", ...).
const char* ToString(ConsentUpdateAnswer answer);
const char* ToString(ConsentFormAnswer answer);
std::optional<ConsentUpdateAnswer> ParseConsentUpdateAnswer(std::string_view name);
std::optional<ConsentFormAnswer> ParseConsentFormAnswer(std::string_view name);

/// What the stand-in answers.
struct ConsentBehaviour {
    ConsentUpdateAnswer status = ConsentUpdateAnswer::Required;
    double updateDelaySeconds = 0.3;  ///< engine-clock seconds before an update answers
    ConsentFormAnswer form = ConsentFormAnswer::Ask;
    std::string updateError = "Consent information could not be updated";
    std::string formError = "Consent form could not be loaded";
};

class ConsentInformation {
public:
    ConsentInformation() = delete;

    /// True when ads may be requested now (consent obtained, or not required). Main thread.
    static bool CanRequestAds();
    /// The status the last update (or form) left; Unknown before any, unless consent was kept from a run.
    static ConsentStatus GetConsentStatus();
    /// Updates the consent information; `onUpdated` gets an error or none, once, on a worker thread (never, when
    /// set to be silent). Needs a running application (throws without one).
    static void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated);
    /// Forgets the consent reached, here and in the data directory.
    static void Reset();

    ///@name Stand-in controls
    static void Configure(ConsentBehaviour behaviour) { behaviour_ = std::move(behaviour); }
    /// Reads the settings above; "ask" counts as "consent" in a headless application, which shows no dialog. An
    /// unknown name is logged and keeps its default.
    static void Configure(const Settings& settings);
    static const ConsentBehaviour& Configuration() { return behaviour_; }

private:
    static inline ConsentBehaviour behaviour_;
};

}  // namespace sdk
