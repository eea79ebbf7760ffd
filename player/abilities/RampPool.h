#pragma once
// The scene's ramps: `_count` clones of the ramp template made up front under the pool's own transform, more when
// every one is standing. A Singleton kept across scene loads, reached by RampSpawner through Instance().
#include <memory>

#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/pools/PoolMono.h"
#include "framework/startup/Singleton.h"
#include "player/abilities/Ramp.h"

namespace game {

class RampPool : public Singleton<RampPool> {
    ENGINE_COMPONENT(RampPool)

public:
    /// A free ramp (a new one when all stand), activated and placed at the world `position` and `rotation`; null,
    /// with an error logged, when the pool has no ramp template.
    Ramp* GetRamp(const engine::Vector3& position, const engine::Quaternion& rotation);

    /// The pool, built on the first frame or the first GetRamp; null before, or without a template.
    const PoolMono<Ramp>* Pool() const { return _pool.get(); }

protected:
    void Start() override;

private:
    void BuildPool();

    engine::Ref<Ramp> _rampPrefab;
    int _count = 0;
    std::unique_ptr<PoolMono<Ramp>> _pool;
    bool _built = false;
};

}  // namespace game
