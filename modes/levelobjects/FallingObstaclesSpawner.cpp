/*
 * Runs an endless routine that waits a random time and then drops one body. A drop draws its
 * place, turn and pool before it takes a body, so an empty slot costs nothing but that turn; the
 * body is then shrunk, set growing and spun. No state is kept between drops, so SpawnObstacle can
 * also be called directly without disturbing the routine.
 */
#include "modes/levelobjects/FallingObstaclesSpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace game {

FW_REGISTER_COMPONENT(FallingObstaclesSpawner, FW_FIELD(_obstaclePools), FW_FIELD(_spawnOffset), FW_FIELD(_minInterval),
                      FW_FIELD(_maxInterval), FW_FIELD(_torqueForce))

void FallingObstaclesSpawner::Start() {
    StartRoutine(SpawnLoop());
}

engine::Routine FallingObstaclesSpawner::SpawnLoop() {
    for (;;) {
        co_await engine::WaitForSeconds(engine::Random::Range(_minInterval, _maxInterval));
        SpawnObstacle();
    }
}

void FallingObstaclesSpawner::SpawnObstacle() {
    if (_obstaclePools.empty()) {
        engine::Debug::LogWarning("No obstacle pools assigned!", this);
        return;
    }
    engine::Vector3 position = GetTransform()->GetPosition();
    position.x += engine::Random::Range(-_spawnOffset, _spawnOffset);
    const float x = float(engine::Random::Range(0, 360));
    const float y = float(engine::Random::Range(0, 360));
    const float z = float(engine::Random::Range(0, 360));
    const engine::Quaternion rotation = engine::Quaternion::Euler(x, y, z);
    // With int bounds the upper one is left out: two pools give index 0 or 1, and the size itself
    // is not drawn.
    RigidbodyPool* pool = _obstaclePools[size_t(engine::Random::Range(0, int(_obstaclePools.size())))].Get();
    if (!pool) return;  // an empty slot in the list drops nothing this time

    engine::Rigidbody* body = pool->GetRigidbody(position, rotation);
    engine::Transform* transform = body->GetTransform();
    // Set before the tween starts, since the tween grows the body from the scale it finds.
    transform->SetLocalScale(engine::Vector3::one() * START_SCALE);
    engine::DOScale(transform, engine::Random::Range(MIN_SCALE, MAX_SCALE), GROW_DURATION).SetLink(GetGameObject());
    body->AddTorque(engine::Random::onUnitSphere() * _torqueForce, engine::ForceMode::Impulse);
}

}  // namespace game
