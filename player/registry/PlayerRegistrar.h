#pragma once
// On the player object: registers the object with the player service as soon as it is created, so every scene's
// player becomes the live one without any other wiring. A scene or template makes every component of the object
// before any is created; code that builds a player adds this one last.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class PlayerRegistrar : public engine::Component {
    ENGINE_COMPONENT(PlayerRegistrar)

public:
    void Awake() override;
};

}  // namespace game
