#pragma once
// Drops random bodies from its pools over a strip of the level, for ever: from its first frame it waits a random
// `_minInterval` .. `_maxInterval` seconds (scaled), drops one body, and waits again.
//
// Each body comes from a random pool, somewhere within ±`_spawnOffset` along world X of the spawner, turned by
// random whole degrees; it grows from a tenth of its size to a random 0.8 .. 1.2 over half a second and is set
// spinning by a torque impulse of `_torqueForce` about a random axis, then falls under gravity. Without pools it
// warns at every drop and drops nothing. Random numbers come from the engine's shared stream.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/levelobjects/RigidbodyPool.h"

namespace game {

class FallingObstaclesSpawner : public engine::Component {
    ENGINE_COMPONENT(FallingObstaclesSpawner)
public:
    /// Scale a body starts from when it is dropped.
    static constexpr float START_SCALE = 0.1f;
    /// Seconds over which it grows to its full size.
    static constexpr float GROW_DURATION = 0.5f;
    /// Bounds of its full size.
    static constexpr float MIN_SCALE = 0.8f;
    static constexpr float MAX_SCALE = 1.2f;

    void Start() override;
    /// Drops one body now.
    void SpawnObstacle();

private:
    engine::Routine SpawnLoop();

    std::vector<engine::Ref<RigidbodyPool>> _obstaclePools;
    float _spawnOffset = 25;  ///< half the width of the strip
    float _minInterval = 1;
    float _maxInterval = 3;
    float _torqueForce = 0;
};

}  // namespace game
