/*
 * Answers a dependency check with a preset status after a preset delay. Both Configure overloads
 * end in the same static record, which later checks read, and one name table serves the conversion
 * in both directions.
 */
#include "sdk/firebase/FirebaseApp.h"

#include <array>
#include <utility>

#include "engine/core/Debug.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {

// The size is fixed, so a new status needs a larger size and its own row. Without a row, ToString
// falls back to "UnavailableOther" and the name cannot be parsed.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

const char* ToString(DependencyStatus status) {
    for (auto& [value, name] : kNames)
        if (value == status) return name;
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

engine::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    engine::TaskCompletionSource<DependencyStatus> source;
    // The status is copied before the wait, so a Configure call during the delay does not change
    // the answer of a check under way.
    const DependencyStatus status = check_.status;
    engine::Delay(check_.delayMs).ContinueWith([source, status](const engine::Task<void>& delay) {
        if (delay.IsCompletedSuccessfully())
            source.TrySetResult(status);
        else
            source.TrySetCanceled();
    });
    return source.GetTask();
}

void FirebaseApp::Configure(DependencyCheck check) {
    check_ = check;
}

void FirebaseApp::Configure(const Settings& settings) {
    // Starting from a default record means that a setting left out gives Available or 0, not the
    // value of an earlier Configure.
    DependencyCheck check;
    const std::string name = settings.GetString("firebase.dependencyStatus", "Available");
    if (auto status = ParseDependencyStatus(name)) {
        check.status = *status;
    } else {
        engine::Debug::LogWarning("FirebaseApp stand-in: unknown dependency status '" + name + "'");
        check.status = DependencyStatus::UnavailableOther;
    }
    check.delayMs = settings.GetDouble("firebase.dependencyCheckDelayMs", 0);
    Configure(check);
}

}  // namespace sdk
