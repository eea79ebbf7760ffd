#pragma once
// Marks an object (an oil slick) whose collider makes a bike that touches it slide over on its side.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class SlideTrigger : public engine::Component {
    ENGINE_COMPONENT(SlideTrigger)
};

}  // namespace game
