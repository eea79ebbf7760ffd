#pragma once
// The brain at the root of every bot's hierarchy; its presence on a bike's root object is what marks the bike as a
// bot's (a bike without it is the player's). Steering along the waypoints attaches here.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector3.h"

namespace game {

class BotAI : public engine::Component {
    ENGINE_COMPONENT(BotAI)

public:
    /// Knocks the bot out: its body takes `impulseForce` (world space, N·s) and the bot leaves the scene at the
    /// end of the frame. Callers rely on the bot being gone after the call: it is never kicked twice.
    void Kick(const engine::Vector3& impulseForce);
};

}  // namespace game
