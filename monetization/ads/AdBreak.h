#pragma once
// A short ad-break overlay: it stops the game's time and counts "00:02", "00:01", "00:00" down one real second
// each, raises OnTimeHasPassed when the zero shows, and closes (time running again) a second later.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class AdBreak : public engine::Component {
    ENGINE_COMPONENT(AdBreak)
public:
    /// Raised when the count reaches zero.
    engine::SceneEvent<> OnTimeHasPassed;

    /// Shows the overlay and stops the game's time while it counts down.
    void StartCountdown();

private:
    engine::Routine Countdown();

    engine::Ref<engine::Text> _timerText;
    RuntimeOnly<int> _timer{0};
};

}  // namespace game
