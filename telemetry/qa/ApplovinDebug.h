#pragma once
// Kept for the debug buttons that call it: there is no mediation debugger to open.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class ApplovinDebug : public engine::Component {
    ENGINE_COMPONENT(ApplovinDebug)

public:
    void ShowDebugger() {}
};

}  // namespace game
