#pragma once
// Loads sprites from the asset catalogue for the picture components.
#include "framework/startup/IGameService.h"

namespace game {

class SpriteLoader : public IGameService {
public:
    /// Built without arguments.
    SpriteLoader() = default;
    /// Reports ready at once.
    void Initialize() override;
};

}  // namespace game
