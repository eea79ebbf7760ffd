#pragma once
// A pool of physics bodies cloned from one catalogue template, for scenery that drops things over and over
// (FallingObstaclesSpawner). A body is free while its object is inactive; whatever retires a body deactivates its
// object (FallOffDisabler), which returns it here.
//
// The pool is built when the component is created: the template is taken synchronously from the asset service
// (loaded on the spot when no label preloaded it, so keep pools small) and `_count` bodies are cloned, inactive,
// under the pool's own transform. A template whose root carries no Rigidbody leaves the pool unbuilt.
#include <memory>

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pools/PoolMono.h"

namespace game {

class RigidbodyPool : public engine::Component {
    ENGINE_COMPONENT(RigidbodyPool)
public:
    RigidbodyPool() = default;
    /// A copy takes the settings only: the bodies belong to the original.
    RigidbodyPool(const RigidbodyPool& other);

    /// A free body (a new one when all are in use), activated and placed at the world `position` and `rotation`.
    /// Throws an invalid-operation error "RigidbodyPool is not ready." when the pool was not built.
    engine::Rigidbody* GetRigidbody(const engine::Vector3& position, const engine::Quaternion& rotation);

    ///@name State
    /// True once the bodies were built.
    bool IsReady() const { return _pool != nullptr; }
    /// The pool itself, or null while it is not built.
    const PoolMono<engine::Rigidbody>* Pool() const { return _pool.get(); }

protected:
    void Awake() override;

private:
    engine::AssetReferenceGameObject _rigidbodyPrefab;
    int _count = 0;
    std::unique_ptr<PoolMono<engine::Rigidbody>> _pool;
};

}  // namespace game
