#pragma once
// The scene's pools of particle bursts: the coin-collect burst, and named pools set up in content (an income
// burst, a hit spark ...). Activating an instance plays it; a template is expected to deactivate its own object
// once its burst has ended (stop action Disable), which returns the instance to its pool.
//
// A Singleton kept across scene loads. The pools are built on its first frame (or on the first burst asked for
// before that): 7 collect bursts and each named entry's InitialCount, all under its own transform.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/SerializableDictionary.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pools/PoolMono.h"
#include "framework/startup/Singleton.h"

namespace game {

/// One named pool as content sets it up.
struct ParticlePoolEntry {
    engine::Ref<engine::ParticleSystem> Prefab;  ///< the burst template
    int InitialCount = 5;                        ///< instances made up front
};
FW_JSON_RECORD(ParticlePoolEntry, Prefab, InitialCount)

class ParticlesPool : public Singleton<ParticlesPool> {
    ENGINE_COMPONENT(ParticlesPool)
public:
    /// Collect bursts made up front.
    static constexpr int COLLECT_POOL_SIZE = 7;

    /// Plays a collect burst at `position` raised by `yOffset` along the world up axis (a coin uses 1.75, a
    /// picked-up skin offer 1).
    void SetCollect(const engine::Vector3& position, float yOffset);
    /// Plays a burst of the pool named `key` one unit above `position`; an unknown name is logged as an error.
    void Play(const std::string& key, const engine::Vector3& position);

    ///@name Set-up (content sets these on the scene's component)
    void SetCollectPrefab(engine::ParticleSystem* prefab) { _collectParticlePrefab = prefab; }
    void AddPool(const std::string& name, engine::ParticleSystem* prefab, int initialCount);
    /// The collect pool, or null before the pools are built (or without a collect template).
    const PoolMono<engine::ParticleSystem>* GetCollectPool() const { return _poolCollect.get(); }
    /// The pool named `name`, or null.
    const PoolMono<engine::ParticleSystem>* FindPool(const std::string& name) const;

protected:
    void Start() override;

private:
    void BuildPools();

    engine::Ref<engine::ParticleSystem> _collectParticlePrefab;
    engine::SerializableDictionary<std::string, ParticlePoolEntry> _pools;
    std::unique_ptr<PoolMono<engine::ParticleSystem>> _poolCollect;
    std::unordered_map<std::string, std::unique_ptr<PoolMono<engine::ParticleSystem>>> _namedPools;
    bool _built = false;
};

}  // namespace game
