#pragma once
// The HUD's run time, written as RunTimeText.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class StopwatchView : public engine::Component {
    ENGINE_COMPONENT(StopwatchView)

public:
    /// Shows `seconds`.
    void SetTimeValue(float seconds);

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace game
