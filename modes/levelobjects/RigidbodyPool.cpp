/*
 * Builds a pool of bodies from a prefab in Awake and hands them out at a requested pose. The pool
 * pointer doubles as the ready flag: it stays null when the prefab has no body, and GetRigidbody
 * then throws.
 */
#include "modes/levelobjects/RigidbodyPool.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(RigidbodyPool, FW_FIELD(_rigidbodyPrefab), FW_FIELD(_count))

RigidbodyPool::RigidbodyPool(const RigidbodyPool& other)
    : engine::Component(other), _rigidbodyPrefab(other._rigidbodyPrefab), _count(other._count) {}

void RigidbodyPool::Awake() {
    auto* prefab = ServiceLocator::GetService<AssetProvider>().GetRequiredLoaded<engine::GameObject>(_rigidbodyPrefab);
    auto* body = prefab->GetComponent<engine::Rigidbody>();
    if (!body) {
        engine::Debug::LogError("RigidbodyPool prefab '" + prefab->GetName() + "' has no Rigidbody component.", this);
        return;
    }
    // Passing the pool's transform makes it the parent of the clones.
    _pool = std::make_unique<PoolMono<engine::Rigidbody>>(body, _count, GetTransform());
}

engine::Rigidbody* RigidbodyPool::GetRigidbody(const engine::Vector3& position, const engine::Quaternion& rotation) {
    if (!_pool) throw engine::InvalidOperationError("RigidbodyPool is not ready.");
    engine::Rigidbody* body = _pool->GetFreeElement(true);
    engine::Transform* transform = body->GetTransform();
    // Written after the pool has handed the body out, so a reused one does not keep the place
    // where it was retired. These are world values, so the parent's own position does not shift
    // them. Velocity is not touched here.
    transform->SetPosition(position);
    transform->SetRotation(rotation);
    return body;
}

}  // namespace game
