#include "modes/levelobjects/RunnerLookup.h"

#include "engine/physics/LayerMask.h"

namespace game {

bool RunnerLookup::IsPlayerLayer(const engine::Collider& other) {
    // Looked up on every contact: the layer names can be set after the first scene loads (tests do).
    const int layer = other.GetGameObject()->GetLayer();
    return layer == engine::LayerMask::NameToLayer(PLAYER_LAYER) ||
           layer == engine::LayerMask::NameToLayer(GHOST_LAYER);
}

}  // namespace game
