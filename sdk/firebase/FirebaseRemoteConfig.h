#pragma once
// Stand-in for the remote-configuration service: a "server" that is a JSON file of key/value pairs.
//
// A fetch reads the file after the configured delay (engine clock) and keeps what it read as fetched values;
// activation makes the fetched values the active ones that AllValues and GetValue answer from. Each member of the
// file becomes one value: texts as they are, numbers and booleans as their JSON text, objects and arrays as
// compact JSON. The server can be told to fail or to stay pending, or not to answer at all (a fetch that never
// completes, as with no network). Everything completes on the main thread.
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Task.h"
#include "sdk/firebase/ConfigValue.h"

namespace sdk {

class Settings;

/// Outcome of the last fetch.
enum class LastFetchStatus { Success, Failure, Pending };
/// The status's name ("Success", "Failure", "Pending").
const char* ToString(LastFetchStatus status);

/// The service's information record.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  ///< outcome of the last fetch
    engine::DateTime fetchTime = engine::DateTime::UnixEpoch;    ///< UTC time of the last successful fetch
};

class FirebaseRemoteConfig {
public:
    /// The one service instance.
    static FirebaseRemoteConfig& DefaultInstance();

    ///@name The service
    /// Fetches the server's values; a cache expiration of zero always asks the server, a longer one reuses values
    /// fetched within that time. Faults when the fetch fails; never completes while the server does not answer;
    /// cancelled when the application shuts down first.
    engine::Task<void> FetchAsync(engine::TimeSpan cacheExpiration);
    /// Makes the fetched values active; the result tells whether there was anything new to activate.
    engine::Task<bool> ActivateAsync();
    /// The active values by key (empty until the first activation).
    const std::map<std::string, ConfigValue>& AllValues() const { return active_; }
    /// The active value of `key`, or the empty value.
    ConfigValue GetValue(const std::string& key) const;
    /// Status and time of the last fetch.
    const ConfigInfo& Info() const { return info_; }

    ///@name Stand-in controls
    /// How the server behaves.
    struct Server {
        std::filesystem::path valuesFile;                        ///< the JSON object served
        bool answers = true;                                     ///< false: fetches never complete
        double fetchDelayMs = 0;                                 ///< engine-clock milliseconds a fetch takes
        LastFetchStatus fetchResult = LastFetchStatus::Success;  ///< what a fetch ends with
    };
    /// Sets the server and forgets every fetched and active value (a fresh install of the service).
    static void Configure(Server server);
    /// The server for a run: `remoteConfig` is a values file, "off" for a server that never answers, or empty for
    /// `defaultFile`; delay and result come from "remoteConfig.fetchDelayMs" and "remoteConfig.fetchStatus".
    static Server ServerFromSettings(const Settings& settings, const std::string& remoteConfig,
                                     const std::filesystem::path& defaultFile);
    /// The server in use.
    const Server& GetServer() const { return server_; }

private:
    FirebaseRemoteConfig() = default;
    bool ReadServer(std::map<std::string, ConfigValue>& values) const;

    Server server_;
    std::map<std::string, ConfigValue> fetched_;
    std::map<std::string, ConfigValue> active_;
    bool hasUnactivated_ = false;
    double lastFetchRealtime_ = -1;  // engine clock of the last successful fetch
    ConfigInfo info_;
    uint64_t generation_ = 0;  // grows with Configure, so a fetch from before it is dropped
};

}  // namespace sdk
