#include "modes/levelobjects/Pusher.h"

#include "engine/core/Transform.h"
#include "modes/levelobjects/RunnerLookup.h"

namespace game {

FW_REGISTER_COMPONENT(Pusher, FW_FIELD(_pushForce))

void Pusher::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || collision.contactCount() == 0) return;
    const engine::Transform* root = RunnerLookup::RootOf(*collision.collider)->GetTransform();
    if (_collidedTransforms.IsBlocked(root)) return;
    BikeController* runner = RunnerLookup::FindRunner(*collision.collider);
    if (!runner) return;
    // The normal points from the runner into the pusher: out of it is the other way.
    runner->Push(-collision.GetContact(0).normal * _pushForce);
    _collidedTransforms.Block(root, BLOCK_TIME);
}

}  // namespace game
