#pragma once
// One mode's entry in the paid-mode catalogue: whether it is paid, its store product and how long its free
// countdown lasts.
#include <string>

#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/switching/GameModeType.h"

namespace game {

class GameModeConfig : public engine::ScriptableObject {
    ENGINE_ASSET(GameModeConfig)

public:
    GameModeType gameMode = GameModeType::None;
    bool isPaid = false;
    /// The store product that opens the mode.
    std::string productId;
    /// Seconds of the free countdown; 0 or less takes the store's default (a day).
    int defaultUnlockSeconds = 0;
};

}  // namespace game
