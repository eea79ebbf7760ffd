#pragma once
// The remote configuration over the Firebase Remote Config service: one fetch per run with a cache age of zero,
// activation, then typed reads by key with one cache per type.
//
// A read before activation, or of a key the server did not deliver, gives the absent value and caches nothing. An
// int is the remote 64-bit integer cut to its low 32 bits (2^32 + 5 reads as 5), a float the remote double
// narrowed. A text that does not convert raises the service's engine::FormatError out of the read: readers that
// run at start-up catch it. LoadConfig is called once, by the start-up, after the dependency check.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Lifetime.h"
#include "framework/startup/IGameService.h"
#include "telemetry/remoteconfig/IRemoteConfig.h"

namespace engine {
template <class T>
class Task;
}

namespace sdk {
class ConfigValue;
class FirebaseRemoteConfig;
}  // namespace sdk

namespace game {

class FirebaseConfig : public IRemoteConfig, public IGameService {
public:
    /// Not loaded; empty caches.
    FirebaseConfig() = default;
    FirebaseConfig(const FirebaseConfig&) = delete;
    FirebaseConfig& operator=(const FirebaseConfig&) = delete;

    /// Reports ready at once; loading is not part of initialisation.
    void Initialize() override;
    /// True once the fetched values are active.
    bool IsLoaded() const override { return _isLoaded; }
    /// Logs "Fetching data...", then fetches and activates on the main thread.
    void LoadConfig() override;
    /// The boolean view ("1", "true", "yes", "on"... or "0", "false", "no", "off"..., else a format error).
    bool GetBool(const std::string& key) override;
    /// The text as delivered; empty when absent.
    std::string GetString(const std::string& key) override;
    /// The 64-bit integer view cut to 32 bits.
    int GetInt(const std::string& key) override;
    /// The double view narrowed to float.
    float GetFloat(const std::string& key) override;

private:
    void OnFetchComplete(const engine::Task<void>& fetchTask);
    void OnActivateComplete();
    /// The service's value for a key it holds, or null (then nothing is cached).
    const sdk::ConfigValue* Lookup(const std::string& key) const;

    bool _isLoaded = false;
    std::unordered_map<std::string, bool> _bools;
    std::unordered_map<std::string, int> _ints;
    std::unordered_map<std::string, float> _floats;
    std::unordered_map<std::string, std::string> _strings;
    sdk::FirebaseRemoteConfig* _config = nullptr;  // set by the first activation
    // Continuations are bound to it, so one that arrives after this service is gone does nothing.
    engine::Lifetime _lifetime;
};

}  // namespace game
