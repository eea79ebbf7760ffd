/*
 * Runs the ad-break countdown as a routine: StartCountdown freezes scaled time and launches it,
 * and the routine itself hides the object and resumes time.
 */
#include "monetization/ads/AdBreak.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

FW_REGISTER_COMPONENT(AdBreak, FW_FIELD(OnTimeHasPassed), FW_FIELD(_timerText), FW_METHOD(StartCountdown))

void AdBreak::StartCountdown() {
    GetGameObject()->SetActive(true);
    engine::Time::SetTimeScale(0);
    StartRoutine(Countdown());
}

engine::Routine AdBreak::Countdown() {
    *_timer = 2;
    while (true) {
        // Checked before the text is set: 2, 1 and 0 are shown, then -1 closes.
        if (*_timer < 0) {
            GetGameObject()->SetActive(false);
            engine::Time::SetTimeScale(1);
            co_return;
        }
        if (engine::Text* text = _timerText.Get()) text->SetText("00:0" + std::to_string(*_timer));
        co_await engine::WaitForSecondsRealtime(1);
        --*_timer;
        if (*_timer == 0) OnTimeHasPassed.Invoke();
    }
}

}  // namespace game
