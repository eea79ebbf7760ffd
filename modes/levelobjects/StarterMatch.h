#pragma once
// Starts a party round: on its first frame raises `_onStartScene` and counts down `_startDelay` seconds (scaled)
// in whole steps on `_startCountdownText` ("Game start countdown" with the seconds left), then raises
// `_onStartMatch` together with the last number (0 for a whole delay).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Text.h"

namespace game {

class StarterMatch : public engine::Component {
    ENGINE_COMPONENT(StarterMatch)

public:
    /// Translation key of the countdown, a format with the seconds left as {0}.
    static constexpr const char* COUNTDOWN_KEY = "Game start countdown";

    void Start() override;

private:
    engine::Routine Countdown();

    engine::SceneEvent<> _onStartScene;
    engine::SceneEvent<> _onStartMatch;
    float _startDelay = 8;
    engine::Ref<engine::Text> _startCountdownText;
};

}  // namespace game
