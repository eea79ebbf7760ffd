/*
 * Turns one fetch from the service into typed reads by key. LoadConfig starts the fetch,
 * OnFetchComplete checks its status and starts the activation, and that continuation calls
 * OnActivateComplete, which sets _config, empties the caches and raises Loaded. The getters share
 * one path: their own cache first, then Lookup, then a conversion whose result is cached. Lookup
 * gives null while _config is unset, so reads are allowed at any stage of the load.
 */
#include "telemetry/remoteconfig/FirebaseConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Task.h"
#include "sdk/firebase/FirebaseRemoteConfig.h"

namespace game {

void FirebaseConfig::Initialize() {
    onInitialized.Invoke();
}

void FirebaseConfig::LoadConfig() {
    engine::Debug::Log("Fetching data...");
    sdk::FirebaseRemoteConfig::DefaultInstance()
        .FetchAsync(engine::TimeSpan::Zero)
        .ContinueWith(_lifetime, [this](const engine::Task<void>& fetchTask) { OnFetchComplete(fetchTask); });
}

void FirebaseConfig::OnFetchComplete(const engine::Task<void>& fetchTask) {
    // A cancelled fetch means the app is shutting down (or the service was reset): nothing to report.
    if (fetchTask.IsCanceled()) return;
    if (!fetchTask.IsCompleted()) {
        engine::Debug::LogError("Retrieval hasn't finished.");
        return;
    }
    auto& service = sdk::FirebaseRemoteConfig::DefaultInstance();
    // Taken before the activation and captured by value below, because this local is gone by the
    // time the continuation runs.
    const sdk::ConfigInfo info = service.Info();
    // Pending stops here as well as Failure. Without the activation _config is not set, so reads
    // keep giving the absent values.
    if (info.lastFetchStatus != sdk::LastFetchStatus::Success) {
        engine::Debug::LogError(engine::Format("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus",
                                               sdk::ToString(info.lastFetchStatus)));
        return;
    }
    // Whatever the activation says, the values the service now holds are the ones in use.
    service.ActivateAsync().ContinueWith(_lifetime, [this, info](const engine::Task<bool>& activation) {
        if (activation.IsCanceled()) return;
        OnActivateComplete();
        engine::Debug::Log(
            engine::Format("Remote data loaded and ready for use. Last fetch time {0}.", info.fetchTime.ToString()));
    });
}

void FirebaseConfig::OnActivateComplete() {
    _config = &sdk::FirebaseRemoteConfig::DefaultInstance();
    // The caches are emptied and the flag is set before Loaded is raised, so a handler that reads
    // at once sees IsLoaded() true and the new values.
    _bools.clear();
    _ints.clear();
    _floats.clear();
    _strings.clear();
    _isLoaded = true;
    Loaded.Invoke();
}

const sdk::ConfigValue* FirebaseConfig::Lookup(const std::string& key) const {
    if (!_config) return nullptr;
    const auto& all = _config->AllValues();
    auto it = all.find(key);
    return it == all.end() ? nullptr : &it->second;
}

bool FirebaseConfig::GetBool(const std::string& key) {
    if (auto it = _bools.find(key); it != _bools.end()) return it->second;
    const sdk::ConfigValue* value = Lookup(key);
    if (!value) return false;
    // A conversion that throws leaves before the emplace, so nothing is cached and the next read
    // of the key converts again.
    const bool result = value->BooleanValue();
    _bools.emplace(key, result);
    return result;
}

std::string FirebaseConfig::GetString(const std::string& key) {
    if (auto it = _strings.find(key); it != _strings.end()) return it->second;
    const sdk::ConfigValue* value = Lookup(key);
    if (!value) return {};
    _strings.emplace(key, value->StringValue());
    return value->StringValue();
}

int FirebaseConfig::GetInt(const std::string& key) {
    if (auto it = _ints.find(key); it != _ints.end()) return it->second;
    const sdk::ConfigValue* value = Lookup(key);
    if (!value) return 0;
    // The low 32 bits, two's complement: no clamping.
    const int result = static_cast<int>(static_cast<uint32_t>(value->LongValue()));
    // 2147483648 (2^31) has only bit 31 set in its low half and is kept here as -2147483648.
    _ints.emplace(key, result);
    return result;
}

float FirebaseConfig::GetFloat(const std::string& key) {
    if (auto it = _floats.find(key); it != _floats.end()) return it->second;
    const sdk::ConfigValue* value = Lookup(key);
    if (!value) return 0.0f;
    // Casting a finite double beyond float range is undefined in C++, so that case is chosen by
    // hand: 1e300 gives +infinity, -1e300 gives -infinity. NaN and remote infinities fail the
    // isfinite test and take the plain cast.
    const double remote = value->DoubleValue();
    // Out of float range the narrowing gives an infinity, as the runtime the values come from does.
    const float result = std::isfinite(remote) && std::fabs(remote) > std::numeric_limits<float>::max()
                             ? std::copysign(std::numeric_limits<float>::infinity(), float(remote > 0 ? 1 : -1))
                             : static_cast<float>(remote);
    _floats.emplace(key, result);
    return result;
}

}  // namespace game
