/*
 * Plays a configuration service by reading a JSON file after a delay. Values move in two stages: a
 * successful fetch fills fetched_ and raises hasUnactivated_, then activation copies them to
 * active_, which lookups read. Configure resets the single instance and raises generation_, which
 * a waiting fetch compares when it wakes. A failed fetch leaves the fetched and active values as
 * they were.
 */
#include "sdk/firebase/FirebaseRemoteConfig.h"

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "sdk/settings/Settings.h"

namespace sdk {

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
    static FirebaseRemoteConfig instance;
    return instance;
}

void FirebaseRemoteConfig::Configure(Server server) {
    FirebaseRemoteConfig& rc = DefaultInstance();
    // The next number is worked out before the reset, because assigning a fresh object puts
    // generation_ back to 0. A fetch still waiting could then find its own number again and store
    // old results.
    const uint64_t generation = rc.generation_ + 1;
    // The instance is assigned over in place, so the pointer held by waiting fetches and the
    // references from DefaultInstance stay valid.
    rc = FirebaseRemoteConfig();
    rc.server_ = std::move(server);
    rc.generation_ = generation;
}

FirebaseRemoteConfig::Server FirebaseRemoteConfig::ServerFromSettings(const Settings& settings,
                                                                      const std::string& remoteConfig,
                                                                      const std::filesystem::path& defaultFile) {
    Server server;
    if (remoteConfig == "off")
        server.answers = false;
    else
        server.valuesFile = remoteConfig.empty() ? defaultFile : std::filesystem::path(remoteConfig);
    server.fetchDelayMs = settings.GetDouble("remoteConfig.fetchDelayMs", 0);
    const std::string result = settings.GetString("remoteConfig.fetchStatus", "Success");
    // Names are compared exactly: "failure" counts as unknown, is logged, and fetchResult keeps
    // its default of Success.
    if (result == "Failure")
        server.fetchResult = LastFetchStatus::Failure;
    else if (result == "Pending")
        server.fetchResult = LastFetchStatus::Pending;
    else if (result != "Success")
        engine::Debug::LogWarning("RemoteConfig stand-in: unknown fetch status '" + result + "', using Success");
    return server;
}

bool FirebaseRemoteConfig::ReadServer(std::map<std::string, ConfigValue>& values) const {
    std::ifstream in(server_.valuesFile, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("RemoteConfig stand-in: cannot open " + server_.valuesFile.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto root = engine::TryParseJson(text.str());
    if (!root || !root->is_object()) {
        engine::Debug::LogError("RemoteConfig stand-in: " + server_.valuesFile.string() +
                                " does not hold a JSON object");
        return false;
    }
    // The map is cleared once the root has proved to be an object, so a failed read leaves the
    // caller's values alone.
    values.clear();
    for (auto it = root->begin(); it != root->end(); ++it)
        values.emplace(it.key(), ConfigValue(it->is_string() ? it->get<std::string>() : engine::DumpJson(*it)));
    return true;
}

engine::Task<void> FirebaseRemoteConfig::FetchAsync(engine::TimeSpan cacheExpiration) {
    engine::Application& app = engine::Application::Require();
    const double now = app.GetClock().Now();
    const double maxAge = double(cacheExpiration.Ticks()) / double(engine::TimeSpan::TicksPerSecond);
    // lastFetchRealtime_ is -1 until a fetch succeeds, so the cache cannot answer before that.
    // With a fetch that ended at 10 s and a maxAge of 60, a call at 70 s still reuses it and a
    // later one asks the server.
    if (maxAge > 0 && lastFetchRealtime_ >= 0 && now - lastFetchRealtime_ <= maxAge) {
        info_.lastFetchStatus = LastFetchStatus::Success;
        return engine::Task<void>::CompletedTask();
    }
    engine::TaskCompletionSource<void> source;
    // An infinite delay stands for the silent server: the task stays open until the wait itself is
    // cancelled.
    const double delay = server_.answers ? server_.fetchDelayMs : std::numeric_limits<double>::infinity();
    const uint64_t generation = generation_;
    engine::Delay(delay).ContinueWith([this, source, generation](const engine::Task<void>& wait) {
        // This check comes before any member is changed, so a fetch from before a Configure is
        // cancelled and leaves the new state untouched.
        if (!wait.IsCompletedSuccessfully() || generation != generation_) {
            source.TrySetCanceled();
            return;
        }
        std::map<std::string, ConfigValue> values;
        LastFetchStatus status = server_.fetchResult;
        // The file is read only when the configured result is Success; a read that fails turns
        // that into Failure.
        if (status == LastFetchStatus::Success && !ReadServer(values)) status = LastFetchStatus::Failure;
        info_.lastFetchStatus = status;
        switch (status) {
            case LastFetchStatus::Success:
                // Values, flag and times are stored before the task completes, so code that
                // continues from it can activate at once.
                fetched_ = std::move(values);
                hasUnactivated_ = true;
                info_.fetchTime = engine::DateTime::UtcNow();
                // The cache age counts from the end of the fetch on the engine clock, not from the
                // UTC time kept in info_.
                lastFetchRealtime_ = engine::Application::Require().GetClock().Now();
                source.TrySetResult(std::monostate{});
                break;
            case LastFetchStatus::Failure:
                source.TrySetException(std::make_exception_ptr(std::runtime_error("The remote config fetch failed.")));
                break;
            case LastFetchStatus::Pending:
                // Throttled: the call ends but nothing new was fetched.
                source.TrySetResult(std::monostate{});
                break;
        }
    });
    return source.GetTask();
}

engine::Task<bool> FirebaseRemoteConfig::ActivateAsync() {
    // The flag decides, not a comparison of the maps: a second fetch that brings the same values
    // gives true again.
    const bool activated = hasUnactivated_;
    if (activated) {
        active_ = fetched_;
        hasUnactivated_ = false;
    }
    return engine::Task<bool>::FromResult(activated);
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    // The empty value for an absent key reads as false through BooleanValue, but LongValue and
    // DoubleValue throw on it.
    return it == active_.end() ? ConfigValue() : it->second;
}

}  // namespace sdk
