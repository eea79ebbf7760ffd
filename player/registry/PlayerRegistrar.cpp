/*
 * Hands its own transform to the player service on Awake, or does nothing when none is registered.
 */
#include "player/registry/PlayerRegistrar.h"

#include "framework/startup/ServiceLocator.h"
#include "player/registry/PlayerService.h"

namespace game {

FW_REGISTER_COMPONENT(PlayerRegistrar)

void PlayerRegistrar::Awake() {
    if (ServiceLocator::HasService<PlayerService>())
        ServiceLocator::GetService<PlayerService>().RegisterPlayer(GetTransform());
}

}  // namespace game
