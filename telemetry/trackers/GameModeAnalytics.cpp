/*
 * Measures a mode visit as the stretches already closed plus the one running since
 * _sessionStartTime, and sends the total on exit. A pause or quit closes the stretch and saves the
 * visit; a resume starts a new stretch and drops the saved record. The object must be built before
 * AnalyticsSaves::Initialize runs, or it misses the event that makes it send a visit left from the
 * last run.
 */
#include "telemetry/trackers/GameModeAnalytics.h"

#include "engine/core/Time.h"
#include "framework/startup/UpdateContext.h"
#include "modes/switching/GameModeManager.h"
#include "telemetry/analytics/Analytics.h"
#include "telemetry/trackers/AnalyticsSaves.h"

namespace game {

GameModeAnalytics::GameModeAnalytics(GameModeManager& gameModeManager, AnalyticsSaves& analyticsSaves,
                                     UpdateContext& updateContext)
    : _gameModeManager(gameModeManager), _saves(analyticsSaves), _updateContext(&updateContext) {
    _gameModeManager.onModeEntered.Add(_lifetime, this, &GameModeAnalytics::OnModeEntered);
    _gameModeManager.onModeExited.Add(_lifetime, this, &GameModeAnalytics::OnModeExited);
    updateContext.onApplicationPause.Add(_lifetime, this, &GameModeAnalytics::OnApplicationPause);
    updateContext.onApplicationQuit.Add(_lifetime, this, &GameModeAnalytics::OnApplicationQuit);
    _saves.onInitialized.Add(_lifetime, this, &GameModeAnalytics::SendSavedVisit);
}

float GameModeAnalytics::Now() {
    return static_cast<float>(engine::Time::realtimeSinceStartup());
}

void GameModeAnalytics::SendSavedVisit() {
    const std::optional<ModeStateAtClosingData> saved = _saves.ModeStateAtClosing();
    if (!saved) return;
    Analytics::EventWithParams(Analytics::EXIT_MODE,
                               {{Analytics::GAMEMODE, saved->modeType}, {Analytics::TIME_SPENT, saved->timeSpent}});
    // Cleared once sent, or the following start would report the same visit again.
    _saves.SetModeStateAtClosing(std::nullopt);
}

void GameModeAnalytics::OnModeEntered(GameModeType mode) {
    // Overwrites whatever visit was open without reporting it, so the exit of one mode has to be
    // raised before the next is entered.
    _sessionStartTime = Now();
    _accumulatedTime = 0;
    _currentMode = mode;
    _exitEventSent = false;
    _paused = false;
}

void GameModeAnalytics::OnModeExited(GameModeType mode) {
    // No visit was entered: there is no time to report.
    if (!VisitIsOpen()) return;
    const float running = _paused ? 0.0f : Now() - _sessionStartTime;
    // Whole seconds are cut once, from the sum: stretches of 20.6 and 20.6 give 41, where cutting
    // each would give 40.
    const int timeSpent = static_cast<int>(_accumulatedTime + running);
    Analytics::EventWithParams(Analytics::EXIT_MODE,
                               {{Analytics::GAMEMODE, ToString(mode)}, {Analytics::TIME_SPENT, timeSpent}});
    _saves.SetModeStateAtClosing(std::nullopt);
    _exitEventSent = true;
    _currentMode = GameModeType::None;
}

void GameModeAnalytics::OnApplicationPause(bool paused) {
    if (!VisitIsOpen()) return;
    if (paused) {
        // A second pause without a resume would add background time: 40 s played and 300 s away
        // would be saved as 340.
        if (_paused) return;
        SaveOpenVisit();
        _paused = true;
        return;
    }
    if (!_paused) return;
    _paused = false;
    _sessionStartTime = Now();
    // The visit is live again and its exit will report it; a record left here could be sent a
    // second time at the next start.
    _saves.SetModeStateAtClosing(std::nullopt);
}

void GameModeAnalytics::OnApplicationQuit() {
    if (!VisitIsOpen() || _paused) return;
    SaveOpenVisit();
}

void GameModeAnalytics::SaveOpenVisit() {
    const float now = Now();
    _accumulatedTime += now - _sessionStartTime;
    // Moving the start forward lets a later exit or save add only the time since this one.
    _sessionStartTime = now;
    _saves.SetModeStateAtClosing(
        ModeStateAtClosingData{ToString(_currentMode), static_cast<int32_t>(_accumulatedTime)});
}

}  // namespace game
