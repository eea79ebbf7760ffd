#include "sdk/attribution/InstallReferrer.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "sdk/attribution/AttributionCalls.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {

constexpr std::array<std::pair<InstallReferrerAnswer, const char*>, 4> kNames{{
    {InstallReferrerAnswer::Referrer, "referrer"},
    {InstallReferrerAnswer::Error, "error"},
    {InstallReferrerAnswer::None, "none"},
    {InstallReferrerAnswer::Throw, "throw"},
}};

// The service's own threads in one application: each delivers one answer. They are joined when the application
// shuts down (before its scenes and queue go), so no answer outlives the run that asked. On a simulated clock they
// are also joined at the end of the frame that started them: such a clock runs as fast as the frames do, and an
// answer slow to be scheduled by the host would otherwise come seconds late on it. Within that frame the answer
// still races the game's own work.
class ReferrerWorkers : public engine::EngineSystem {
public:
    ~ReferrerWorkers() override { JoinAll(); }
    void Spawn(std::function<void()> work) { threads_.emplace_back(std::move(work)); }
    void EndOfFrame() override {
        engine::Application* app = engine::Application::Current();
        if (!threads_.empty() && app && app->GetSimulatedClock()) JoinAll();
    }
    void Shutdown() override { JoinAll(); }

private:
    void JoinAll() {
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
        threads_.clear();
    }
    std::vector<std::thread> threads_;
};

}  // namespace

const char* ToString(InstallReferrerAnswer answer) {
    for (auto& [value, name] : kNames)
        if (value == answer) return name;
    return "none";
}

std::optional<InstallReferrerAnswer> ParseInstallReferrerAnswer(std::string_view name) {
    for (auto& [value, text] : kNames)
        if (name == text) return value;
    return std::nullopt;
}

void InstallReferrer::GetInstallReferrerInfo(std::function<void(const InstallReferrerInfo&)> onResult) {
    engine::Application& app = engine::Application::Require();
    AttributionCalls::Record("install_referrer", "GetInstallReferrerInfo");
    const InstallReferrerBehaviour behaviour = behaviour_;
    if (behaviour.answer == InstallReferrerAnswer::Throw) throw std::runtime_error(behaviour.error);
    if (behaviour.answer == InstallReferrerAnswer::None || !onResult) return;

    InstallReferrerInfo info;
    if (behaviour.answer == InstallReferrerAnswer::Referrer)
        info.installReferrer = behaviour.referrer;
    else
        info = InstallReferrerInfo{false, "", behaviour.error};
    // Timers run only while the application does, and its workers system outlives them.
    ReferrerWorkers* workers = &app.GetOrAddSystem<ReferrerWorkers>();
    app.AddTimer(
        app.GetClock().Now() + behaviour.delayMs / 1000.0,
        [workers, onResult = std::move(onResult), info] {
            workers->Spawn([onResult, info] {
                try {
                    onResult(info);
                } catch (...) {
                    // A throwing listener must not end the process from the service's thread; report it where
                    // the log is safe to write.
                    engine::MainThreadQueue::Post(
                        [error = std::current_exception()] { engine::Debug::LogException(error); });
                }
                ++delivered_;
            });
        },
        nullptr);
}

void InstallReferrer::Configure(const Settings& settings) {
    InstallReferrerBehaviour behaviour;
    const std::string name = settings.GetString("installReferrer.answer", ToString(behaviour.answer));
    if (auto answer = ParseInstallReferrerAnswer(name)) {
        behaviour.answer = *answer;
    } else {
        engine::Debug::LogWarning("InstallReferrer stand-in: unknown answer '" + name + "'; it will not answer");
        behaviour.answer = InstallReferrerAnswer::None;
    }
    behaviour.referrer = settings.GetString("installReferrer.referrer", behaviour.referrer);
    behaviour.error = settings.GetString("installReferrer.error", behaviour.error);
    behaviour.delayMs = settings.GetDouble("installReferrer.delayMs", behaviour.delayMs);
    Configure(std::move(behaviour));
}

}  // namespace sdk
