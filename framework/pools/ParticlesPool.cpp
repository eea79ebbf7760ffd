/*
 * Builds one pool for collect bursts and one per named entry, then hands out bursts by activating
 * a free instance and moving it into place. SetCollect, Play and Start all go through BuildPools,
 * which does its work once, so whichever comes first triggers it. Content and AddPool fill
 * `_pools`, the set-up data; `_namedPools` holds the live pools that Play searches.
 */
#include "framework/pools/ParticlesPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace game {

FW_REGISTER_COMPONENT(ParticlesPool, FW_FIELD(_collectParticlePrefab), FW_FIELD(_pools))

void ParticlesPool::Start() {
    BuildPools();
}

void ParticlesPool::AddPool(const std::string& name, engine::ParticleSystem* prefab, int initialCount) {
    _pools[name] = ParticlePoolEntry{prefab, initialCount};
    // Before the build, recording the entry is enough, as BuildPools reads it later; afterwards
    // the pool has to be made here.
    if (_built && prefab)
        _namedPools[name] = std::make_unique<PoolMono<engine::ParticleSystem>>(prefab, initialCount, GetTransform());
}

// Only looks: unlike Play it does not trigger the build, so it gives null before then.
const PoolMono<engine::ParticleSystem>* ParticlesPool::FindPool(const std::string& name) const {
    auto it = _namedPools.find(name);
    return it == _namedPools.end() ? nullptr : it->second.get();
}

void ParticlesPool::SetCollect(const engine::Vector3& position, float yOffset) {
    BuildPools();
    // Without a template the build has already logged one warning, so each later call returns
    // quietly.
    if (!_poolCollect) return;
    engine::ParticleSystem* burst = _poolCollect->GetFreeElement(true);
    burst->GetTransform()->SetPosition(position + engine::Vector3::up() * yOffset);
}

void ParticlesPool::Play(const std::string& key, const engine::Vector3& position) {
    BuildPools();
    auto it = _namedPools.find(key);
    // A named entry whose template was missing has no live pool either, so it ends up here as
    // well.
    if (it == _namedPools.end()) {
        engine::Debug::LogError("ParticlesPool: pool '" + key + "' not found");
        return;
    }
    engine::ParticleSystem* burst = it->second->GetFreeElement(true);
    burst->GetTransform()->SetPosition(position + engine::Vector3::up());
}

void ParticlesPool::BuildPools() {
    if (_built) return;
    // Set before the work, so a missing template is reported once and not again on each burst.
    _built = true;
    engine::Transform* container = GetTransform();
    if (engine::ParticleSystem* collect = _collectParticlePrefab.Get())
        _poolCollect = std::make_unique<PoolMono<engine::ParticleSystem>>(collect, COLLECT_POOL_SIZE, container);
    else
        engine::Debug::LogWarning("ParticlesPool: no collect burst template; collect bursts are not shown");
    for (const auto& [name, entry] : _pools) {
        engine::ParticleSystem* prefab = entry.Prefab.Get();
        if (!prefab) {
            engine::Debug::LogError("ParticlesPool: pool '" + name + "' has no template");
            // One entry without a template does not keep the remaining pools from being built.
            continue;
        }
        _namedPools[name] = std::make_unique<PoolMono<engine::ParticleSystem>>(prefab, entry.InitialCount, container);
    }
}

}  // namespace game
