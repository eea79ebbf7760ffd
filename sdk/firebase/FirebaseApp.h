#pragma once
// Stand-in for the remote-configuration SDK's dependency check: the asynchronous "check and fix" that must report
// Available before anything of the SDK is used. Its answer and how long it takes are settings
// ("firebase.dependencyStatus" by name, "firebase.dependencyCheckDelayMs"), measured on the engine's clock.
#include <optional>
#include <string_view>

#include "engine/core/Task.h"

namespace sdk {

class Settings;

/// Result of the dependency check; only Available lets the SDK be used.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

/// The status's name ("Available", "UnavailableMissing", ...).
const char* ToString(DependencyStatus status);
/// The status with that name, or nullopt.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

/// What the stand-in's dependency check answers and after how long.
struct DependencyCheck {
    DependencyStatus status = DependencyStatus::Available;  ///< the answer
    double delayMs = 0;                                     ///< engine-clock milliseconds before it comes
};

class FirebaseApp {
public:
    FirebaseApp() = delete;

    /// Checks (and would fix) the SDK's dependencies; completes after the configured delay with the configured
    /// status. The task is cancelled when the application shuts down first.
    static engine::Task<DependencyStatus> CheckAndFixDependenciesAsync();

    ///@name Stand-in controls
    /// Sets the answer of later checks.
    static void Configure(DependencyCheck check);
    /// Reads "firebase.dependencyStatus" and "firebase.dependencyCheckDelayMs" (an unknown name is logged and
    /// taken as UnavailableOther).
    static void Configure(const Settings& settings);
    /// The answer of later checks.
    static const DependencyCheck& Configuration() { return check_; }

private:
    static inline DependencyCheck check_;
};

}  // namespace sdk
