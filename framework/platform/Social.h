#pragma once
// The invite button's target; inviting friends is not part of this build, so it does nothing.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class Social : public engine::Component {
    ENGINE_COMPONENT(Social)
public:
    /// Does nothing.
    void Invite() {}
};

}  // namespace game
