#pragma once
// An empty component; its flag is never read.
#include "engine/core/Component.h"

namespace game {

class GameReady : public engine::Component {
public:
    /// Never set or read.
    static inline bool _gameReadyIsCalled = false;
};

}  // namespace game
