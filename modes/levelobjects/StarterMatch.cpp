/*
 * Raises the scene event, then hands over to a routine that shows the countdown and starts the
 * match.
 */
#include "modes/levelobjects/StarterMatch.h"

#include "engine/assets/Localization.h"

namespace game {

FW_REGISTER_COMPONENT(StarterMatch, FW_FIELD(_onStartScene), FW_FIELD(_onStartMatch), FW_FIELD(_startDelay),
                      FW_FIELD(_startCountdownText))

void StarterMatch::Start() {
    _onStartScene.Invoke();
    StartRoutine(Countdown());
}

engine::Routine StarterMatch::Countdown() {
    for (int elapsed = 0;; ++elapsed) {
        if (engine::Text* text = _startCountdownText.Get())
            text->SetText(engine::Localization::Get(COUNTDOWN_KEY, _startDelay - float(elapsed)));
        // Tested after the text is set, so the last number is shown too: 8 gives nine texts and
        // eight waits, while 2.5 shows 2.5, 1.5, 0.5 and -0.5 and starts after 3 s.
        if (!(_startDelay > float(elapsed))) break;
        co_await engine::WaitForSeconds(1);
    }
    _onStartMatch.Invoke();
}

}  // namespace game
