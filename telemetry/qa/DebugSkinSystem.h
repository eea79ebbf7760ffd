#pragma once
// A button entry that selects a bike skin by id.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class DebugSkinSystem : public engine::Component {
    ENGINE_COMPONENT(DebugSkinSystem)

public:
    /// Selects the bike skin `id`; an unknown id is logged as an error and changes nothing.
    void SelectBike(const std::string& id);
};

}  // namespace game
