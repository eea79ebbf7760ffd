#pragma once
// On the one bot that carries the chest key: added when the key is given to the bot and removed with the key.
// Whether a bot has it is the test for whether the bot carries the key.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class BotKeyHolder : public engine::Component {
    ENGINE_COMPONENT(BotKeyHolder)
};

}  // namespace game
