#pragma once
// A swinging hammer's head: whatever body it strikes, runner, bot or loose prop, takes an impulse of `_hitForce`
// out along the contact normal, at the point of contact (so it spins too). No block time: every new contact hits.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collision.h"

namespace game {

class Hammer : public engine::Component {
    ENGINE_COMPONENT(Hammer)

public:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float _hitForce = 0;
};

}  // namespace game
