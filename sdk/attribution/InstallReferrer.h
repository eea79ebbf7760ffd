#pragma once
// Stand-in for the store's install-referrer service: tells how the app was installed (the referrer text of the
// store listing's link). Asked with GetInstallReferrerInfo, it answers once, after the configured delay on the
// engine's clock, on a worker thread of its own, as the real service does: callers must expect the answer on any
// thread. It may also answer with an error, never answer, or throw inside the call.
//
// Settings: "installReferrer.answer" is "referrer" (the text "installReferrer.referrer"), "error" (the text
// "installReferrer.error"), "none" or "throw" (an exception whose message is "installReferrer.error");
// "installReferrer.delayMs" is the delay. On a simulated clock the answer has been delivered by the end of the frame
// in which the delay ran out; the application's shut-down joins the workers, so no answer comes later.
// Each request is recorded in attribution.jsonl.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class Settings;

/// The service's answer.
struct InstallReferrerInfo {
    bool isSuccess = true;        ///< false: `error` says what went wrong
    std::string installReferrer;  ///< the referrer text (on success)
    std::string error;            ///< the failure (otherwise)
};

/// How the stand-in answers.
enum class InstallReferrerAnswer { Referrer, Error, None, Throw };

/// The answer's settings name ("referrer", "error", "none", "throw").
const char* ToString(InstallReferrerAnswer answer);
std::optional<InstallReferrerAnswer> ParseInstallReferrerAnswer(std::string_view name);

/// What the stand-in answers and after how long.
struct InstallReferrerBehaviour {
    InstallReferrerAnswer answer = InstallReferrerAnswer::Referrer;
    std::string referrer = "utm_source=google-play&utm_medium=cpc&utm_campaign=launch";
    std::string error = "SERVICE_UNAVAILABLE";
    double delayMs = 200;  ///< engine-clock milliseconds before the answer
};

class InstallReferrer {
public:
    InstallReferrer() = delete;

    /// Asks for the referrer; `onResult` is called once, on a worker thread, unless the service never answers.
    /// Needs a running application. Throws when set to, or when no application runs. Main thread only.
    static void GetInstallReferrerInfo(std::function<void(const InstallReferrerInfo&)> onResult);

    ///@name Stand-in controls
    static void Configure(InstallReferrerBehaviour behaviour) { behaviour_ = std::move(behaviour); }
    /// Reads the settings above (an unknown answer name is logged and taken as "none").
    static void Configure(const Settings& settings);
    static const InstallReferrerBehaviour& Configuration() { return behaviour_; }
    /// Answers handed to their callbacks in this process, counted once each callback has returned. Any thread.
    static int AnswersDelivered() { return delivered_.load(); }

private:
    static inline InstallReferrerBehaviour behaviour_;
    static inline std::atomic<int> delivered_{0};
};

}  // namespace sdk
