/*
 * Answers consent updates from a configured behaviour instead of a server. An update passes the
 * thread and application checks, is recorded and sets a timer on the engine's clock; when that
 * fires, the new status is worked out from the answer and the current status, recorded and
 * reported on a worker thread. The status itself lives in the application's ConsentState, while
 * the behaviour is static and must be configured before the update it is meant for. The name
 * tables serve both the reading of settings and the wording of records and warnings.
 */
#include "sdk/consent/ConsentInformation.h"

#include <array>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "sdk/consent/ConsentState.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {

constexpr std::array<std::pair<ConsentUpdateAnswer, const char*>, 5> kUpdateNames{{
    {ConsentUpdateAnswer::Obtained, "obtained"},
    {ConsentUpdateAnswer::NotRequired, "not_required"},
    {ConsentUpdateAnswer::Required, "required"},
    {ConsentUpdateAnswer::Error, "error"},
    {ConsentUpdateAnswer::Silent, "silent"},
}};

constexpr std::array<std::pair<ConsentFormAnswer, const char*>, 4> kFormNames{{
    {ConsentFormAnswer::Ask, "ask"},
    {ConsentFormAnswer::Consent, "consent"},
    {ConsentFormAnswer::Decline, "decline"},
    {ConsentFormAnswer::Error, "error"},
}};

// A value without a row gets the first row's name, so a new enum value needs its own row, and the
// array size above must grow with it.
template <class T, size_t N>
const char* NameOf(const std::array<std::pair<T, const char*>, N>& names, T value) {
    for (auto& [v, name] : names)
        if (v == value) return name;
    return names[0].second;
}

// Matches the whole text, case included: "Error" gives nullopt.
template <class T, size_t N>
std::optional<T> Parse(const std::array<std::pair<T, const char*>, N>& names, std::string_view text) {
    for (auto& [v, name] : names)
        if (text == name) return v;
    return std::nullopt;
}

// What an update leaves: consent kept from an earlier answer stays whatever the server says now.
ConsentStatus StatusAfterUpdate(ConsentUpdateAnswer answer, ConsentStatus current) {
    if (current == ConsentStatus::Obtained) return current;
    switch (answer) {
        case ConsentUpdateAnswer::Obtained:
            return ConsentStatus::Obtained;
        case ConsentUpdateAnswer::NotRequired:
            return ConsentStatus::NotRequired;
        // Only Required arrives here: Update handles Error itself and returns early on Silent.
        default:
            return ConsentStatus::Required;
    }
}

}  // namespace

const char* ToString(ConsentUpdateAnswer answer) {
    return NameOf(kUpdateNames, answer);
}
const char* ToString(ConsentFormAnswer answer) {
    return NameOf(kFormNames, answer);
}
std::optional<ConsentUpdateAnswer> ParseConsentUpdateAnswer(std::string_view name) {
    return Parse(kUpdateNames, name);
}
std::optional<ConsentFormAnswer> ParseConsentFormAnswer(std::string_view name) {
    return Parse(kFormNames, name);
}

bool ConsentInformation::CanRequestAds() {
    engine::Application* app = engine::Application::Current();
    // Without an application there is no consent state to ask, and the answer is no.
    return app && ConsentState::Of(*app).CanRequestAds();
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    engine::Application* app = engine::Application::Current();
    return app ? ConsentState::Of(*app).Status() : ConsentStatus::Unknown;
}

void ConsentInformation::Update(const ConsentRequestParameters& /*parameters*/, ConsentCallback onUpdated) {
    ConsentState::RequireMainThread("Update");
    engine::Application& app = engine::Application::Require();
    ConsentState& state = ConsentState::Of(app);
    ConsentState::Record({{"call", "Update"}});
    // A copy, so that a Configure made while the timer runs does not change the answer already
    // under way.
    const ConsentBehaviour behaviour = behaviour_;
    if (behaviour.status == ConsentUpdateAnswer::Silent) return;
    // Timers run only while the application does, and its systems outlive them.
    app.AddTimer(
        app.GetClock().Now() + behaviour.updateDelaySeconds,
        [&state, behaviour, onUpdated = std::move(onUpdated)] {
            std::optional<FormError> error;
            // A failed update leaves the status as it was: Unknown stays Unknown, and consent kept
            // earlier still allows ads.
            if (behaviour.status == ConsentUpdateAnswer::Error)
                error = FormError{1, behaviour.updateError};
            else
                state.SetStatus(StatusAfterUpdate(behaviour.status, state.Status()));
            ConsentState::Record({{"answer", "Update"},
                                  {"status", ToString(state.Status())},
                                  {"error", error ? engine::Json(error->Message) : engine::Json()}});
            // The lambda refers to locals of the timer's callback, so the worker must finish
            // before that callback returns.
            ConsentState::DeliverOnWorker([&] {
                if (onUpdated) onUpdated(error);
            });
        },
        nullptr);
}

void ConsentInformation::Reset() {
    ConsentState::RequireMainThread("Reset");
    ConsentState::Record({{"call", "Reset"}});
    if (engine::Application* app = engine::Application::Current()) ConsentState::Of(*app).Reset();
}

void ConsentInformation::Configure(const Settings& settings) {
    // Starts from the defaults, not from the current behaviour, so a setting that is absent goes
    // back to its default.
    ConsentBehaviour behaviour;
    const std::string status = settings.GetString("consent.status", ToString(behaviour.status));
    if (auto answer = ParseConsentUpdateAnswer(status))
        behaviour.status = *answer;
    else
        engine::Debug::LogWarning("Consent stand-in: unknown consent.status '" + status + "'; it stays '" +
                                  ToString(behaviour.status) + "'");
    const std::string form = settings.GetString("consent.form", ToString(behaviour.form));
    if (auto answer = ParseConsentFormAnswer(form))
        behaviour.form = *answer;
    else
        engine::Debug::LogWarning("Consent stand-in: unknown consent.form '" + form + "'; it stays '" +
                                  ToString(behaviour.form) + "'");
    // No window to show a dialog in: the player is taken to consent.
    const engine::Application* app = engine::Application::Current();
    // Needs the application to be running already, since without one Ask is replaced as well. It
    // applies to the default too: the unknown name 'later' is logged as staying 'ask', then
    // becomes Consent in a headless application.
    if (behaviour.form == ConsentFormAnswer::Ask && (!app || app->GetSettings().headless))
        behaviour.form = ConsentFormAnswer::Consent;
    behaviour.updateDelaySeconds = settings.GetDouble("consent.update_delay_s", behaviour.updateDelaySeconds);
    behaviour.updateError = settings.GetString("consent.update_error", behaviour.updateError);
    behaviour.formError = settings.GetString("consent.form_error", behaviour.formError);
    Configure(std::move(behaviour));
}

}  // namespace sdk
