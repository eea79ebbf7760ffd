/*
 * Hands out placed ramps from a pool that is built once, by Start or by an earlier GetRamp,
 * whichever comes first.
 */
#include "player/abilities/RampPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace game {

FW_REGISTER_COMPONENT(RampPool, FW_FIELD(_rampPrefab), FW_FIELD(_count))

void RampPool::Start() {
    BuildPool();
}

Ramp* RampPool::GetRamp(const engine::Vector3& position, const engine::Quaternion& rotation) {
    BuildPool();
    if (!_pool) return nullptr;
    Ramp* ramp = _pool->GetFreeElement(true);
    engine::Transform* transform = ramp->GetTransform();
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    return ramp;
}

void RampPool::BuildPool() {
    if (_built) return;
    // Set before the template check, so a missing template is logged once and not again on every
    // GetRamp.
    _built = true;
    Ramp* prefab = _rampPrefab.Get();
    if (!prefab) {
        engine::Debug::LogError("RampPool has no ramp template; no ramps are placed.", this);
        return;
    }
    _pool = std::make_unique<PoolMono<Ramp>>(prefab, _count, GetTransform());
}

}  // namespace game
