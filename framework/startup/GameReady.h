#pragma once
// An empty component; its flag is never read.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class GameReady : public engine::Component {
    ENGINE_COMPONENT(GameReady)
public:
    /// Never set or read.
    static inline bool _gameReadyIsCalled = false;
};

}  // namespace game
