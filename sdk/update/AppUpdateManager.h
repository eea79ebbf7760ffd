#pragma once
// Stand-in for the store's in-app update service: asked for the update information it answers, after the
// configured delay on the engine's clock, that an update is available or not, or that the request failed; asked to
// start an update flow it ends it with the configured outcome after the same delay. Each call is recorded in
// attribution.jsonl. Both tasks are cancelled when the application shuts down first. Main thread only.
//
// Settings: "appUpdate.updateAvailable" (bool), "appUpdate.requestError" and "appUpdate.flowResult" (error-code
// names, "NoError" for success), "appUpdate.delayMs".
#include <optional>
#include <string_view>

#include "engine/core/Task.h"

namespace sdk {

class Settings;

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress };

/// Why a request or an update flow failed; NoError when it did not.
enum class AppUpdateErrorCode {
    NoError,
    ErrorApiNotAvailable,
    ErrorInternalError,
    ErrorUpdateFailed,
    ErrorUserCanceled,
    ErrorUnknown,
};

enum class AppUpdateType { Flexible, Immediate };

const char* ToString(UpdateAvailability availability);
const char* ToString(AppUpdateErrorCode code);
std::optional<AppUpdateErrorCode> ParseAppUpdateErrorCode(std::string_view name);

/// What the store knows of the app's newer version.
struct AppUpdateInfo {
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
};

/// The answer of GetAppUpdateInfo: the information, or why the request failed.
struct AppUpdateInfoResult {
    AppUpdateErrorCode error = AppUpdateErrorCode::NoError;
    AppUpdateInfo info;
    bool IsSuccessful() const { return error == AppUpdateErrorCode::NoError; }
};

/// How an update flow runs.
struct AppUpdateOptions {
    AppUpdateType type = AppUpdateType::Immediate;
    bool allowAssetPackDeletion = false;
    /// The blocking flow that installs the update before the app goes on.
    static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
        return {AppUpdateType::Immediate, allowAssetPackDeletion};
    }
};

/// What the stand-in answers.
struct AppUpdateBehaviour {
    bool updateAvailable = false;
    AppUpdateErrorCode requestError = AppUpdateErrorCode::NoError;
    AppUpdateErrorCode flowResult = AppUpdateErrorCode::NoError;
    double delayMs = 100;  ///< engine-clock milliseconds before each answer
};

class AppUpdateManager {
public:
    /// Asks the store about a newer version.
    engine::Task<AppUpdateInfoResult> GetAppUpdateInfo();
    /// Starts the update flow for `info`; completes with the flow's outcome (NoError when it went through).
    engine::Task<AppUpdateErrorCode> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);

    ///@name Stand-in controls
    static void Configure(AppUpdateBehaviour behaviour) { behaviour_ = behaviour; }
    /// Reads the settings above (an unknown error-code name is logged and taken as ErrorUnknown).
    static void Configure(const Settings& settings);
    static const AppUpdateBehaviour& Configuration() { return behaviour_; }

private:
    static inline AppUpdateBehaviour behaviour_;
};

}  // namespace sdk
