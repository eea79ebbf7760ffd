/*
 * Simulates an app update service whose answers come from configuration. A request or an update
 * start is recorded first, its outcome is chosen at once from the configured behaviour, and a task
 * delivers it after the configured delay. Settings name error codes as text, which one table
 * translates in both directions.
 */
#include "sdk/update/AppUpdateManager.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "sdk/attribution/AttributionCalls.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {

constexpr const char* kService = "app_update";

// The size must match the rows: a spare element would hold a null name, which parsing would then
// compare with.
constexpr std::array<std::pair<AppUpdateErrorCode, const char*>, 6> kErrorNames{{
    {AppUpdateErrorCode::NoError, "NoError"},
    {AppUpdateErrorCode::ErrorApiNotAvailable, "ErrorApiNotAvailable"},
    {AppUpdateErrorCode::ErrorInternalError, "ErrorInternalError"},
    {AppUpdateErrorCode::ErrorUpdateFailed, "ErrorUpdateFailed"},
    {AppUpdateErrorCode::ErrorUserCanceled, "ErrorUserCanceled"},
    {AppUpdateErrorCode::ErrorUnknown, "ErrorUnknown"},
}};

// A task that completes with `value` after `delayMs`, or is cancelled when the application shuts down first.
template <class T>
engine::Task<T> After(double delayMs, T value) {
    engine::TaskCompletionSource<T> source;
    // The lambda holds its own copy of the source, since the local one is gone long before the
    // delay ends.
    engine::Delay(delayMs).ContinueWith([source, value](const engine::Task<void>& delay) {
        if (delay.IsCompletedSuccessfully())
            source.TrySetResult(value);
        else
            source.TrySetCanceled();
    });
    return source.GetTask();
}

// A missing key counts as NoError without a warning, but a misspelt name becomes ErrorUnknown, so
// a typo shows up as a failure and not as a success.
AppUpdateErrorCode ReadErrorCode(const Settings& settings, const char* key) {
    const std::string name = settings.GetString(key, "NoError");
    if (auto code = ParseAppUpdateErrorCode(name)) return *code;
    engine::Debug::LogWarning(std::string("AppUpdateManager stand-in: unknown error code '") + name + "' in '" + key +
                              "'");
    return AppUpdateErrorCode::ErrorUnknown;
}

}  // namespace

const char* ToString(UpdateAvailability availability) {
    switch (availability) {
        case UpdateAvailability::Unknown:
            return "Unknown";
        case UpdateAvailability::UpdateNotAvailable:
            return "UpdateNotAvailable";
        case UpdateAvailability::UpdateAvailable:
            return "UpdateAvailable";
        case UpdateAvailability::DeveloperTriggeredUpdateInProgress:
            return "DeveloperTriggeredUpdateInProgress";
    }
    // Reached only by a value outside the enumeration.
    return "Unknown";
}

const char* ToString(AppUpdateErrorCode code) {
    for (auto& [value, name] : kErrorNames)
        if (value == code) return name;
    return "ErrorUnknown";
}

std::optional<AppUpdateErrorCode> ParseAppUpdateErrorCode(std::string_view name) {
    for (auto& [value, text] : kErrorNames)
        if (name == text) return value;
    return std::nullopt;
}

engine::Task<AppUpdateInfoResult> AppUpdateManager::GetAppUpdateInfo() {
    AttributionCalls::Record(kService, "GetAppUpdateInfo");
    AppUpdateInfoResult result;
    result.error = behaviour_.requestError;
    // After a failed request the info keeps its default availability. The result is fixed before
    // the delay, so configuring again does not change a request already under way.
    if (result.IsSuccessful())
        result.info.updateAvailability =
            behaviour_.updateAvailable ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
    return After(behaviour_.delayMs, result);
}

// The configured flow result counts only for info that says UpdateAvailable; any other
// availability ends in ErrorUpdateFailed, even when NoError is configured. That failure also
// arrives through the task, after the same delay.
engine::Task<AppUpdateErrorCode> AppUpdateManager::StartUpdate(const AppUpdateInfo& info,
                                                               const AppUpdateOptions& options) {
    AttributionCalls::Record(kService, "StartUpdate",
                             {{"updateAvailability", ToString(info.updateAvailability)},
                              {"type", options.type == AppUpdateType::Immediate ? "Immediate" : "Flexible"},
                              {"allowAssetPackDeletion", options.allowAssetPackDeletion}});
    // A flow needs an update to install.
    const AppUpdateErrorCode outcome = info.updateAvailability == UpdateAvailability::UpdateAvailable
                                           ? behaviour_.flowResult
                                           : AppUpdateErrorCode::ErrorUpdateFailed;
    return After(behaviour_.delayMs, outcome);
}

void AppUpdateManager::Configure(const Settings& settings) {
    // Starts from the defaults, so an absent key resets its value instead of keeping the one
    // configured before.
    AppUpdateBehaviour behaviour;
    behaviour.updateAvailable = settings.GetBool("appUpdate.updateAvailable", behaviour.updateAvailable);
    behaviour.requestError = ReadErrorCode(settings, "appUpdate.requestError");
    behaviour.flowResult = ReadErrorCode(settings, "appUpdate.flowResult");
    behaviour.delayMs = settings.GetDouble("appUpdate.delayMs", behaviour.delayMs);
    Configure(behaviour);
}

}  // namespace sdk
