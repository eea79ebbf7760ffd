#pragma once
// A button entry that raises an error, to see the crash reporter take it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class TestCrasher : public engine::Component {
    ENGINE_COMPONENT(TestCrasher)

public:
    void Crash();
};

}  // namespace game
