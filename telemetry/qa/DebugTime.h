#pragma once
// A control entry that sets the time scale.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class DebugTime : public engine::Component {
    ENGINE_COMPONENT(DebugTime)

public:
    void SetTimeScale(float scale);
};

}  // namespace game
