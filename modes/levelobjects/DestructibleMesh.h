#pragma once
// A breakable prop (a crate): Destruct swaps the intact mesh for its pieces, throws the pieces outward from
// `_explosionPosition`, plays the burst and hides the whole prop 5 s later. Called from a scene event (a button).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class DestructibleMesh : public engine::Component {
    ENGINE_COMPONENT(DestructibleMesh)

public:
    /// Seconds (scaled) from Destruct until the prop's object is deactivated.
    static constexpr float HIDE_DELAY = 5;

    void Destruct();

private:
    engine::Ref<engine::GameObject> _mesh;
    engine::Ref<engine::GameObject> _brokenMesh;
    std::vector<engine::Ref<engine::Rigidbody>> _brokenPartsRigidbodies;
    float _force = 0;
    float _explosionRadius = 0;
    engine::Ref<engine::Transform> _explosionPosition;
    engine::Ref<engine::ParticleSystem> _particle;
};

}  // namespace game
