#pragma once
// Starts a named music when its scene starts (the catalogue's name, e.g. "horrorMusic").
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class MusicStarter : public engine::Component {
    ENGINE_COMPONENT(MusicStarter)
public:
    /// The catalogue name of the music to start.
    std::string musicName;

protected:
    void Start() override;
};

}  // namespace game
