#pragma once
// Reports how long each mode visit lasted ("exit_mode", whole seconds of real time, the time in the background
// left out). Built by the start-up and kept for the whole run, not registered: it works through the events it
// subscribes to. A visit cut off by closing the app is saved at the pause (and at a quit) and sent as soon as the
// saves have been read at the next start, before any mode is entered.
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"
#include "modes/switching/GameModeType.h"

namespace game {

class AnalyticsSaves;
class GameModeManager;
class UpdateContext;

class GameModeAnalytics {
public:
    /// Subscribes to the manager's mode-entered and mode-exited events, to the app's pause and quit events and to
    /// the saves being read.
    GameModeAnalytics(GameModeManager& gameModeManager, AnalyticsSaves& analyticsSaves, UpdateContext& updateContext);
    GameModeAnalytics(const GameModeAnalytics&) = delete;
    GameModeAnalytics& operator=(const GameModeAnalytics&) = delete;

private:
    void SendSavedVisit();
    void OnModeEntered(GameModeType mode);
    void OnModeExited(GameModeType mode);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    /// Closes the running stretch of the open visit and saves the visit as it stands.
    void SaveOpenVisit();
    bool VisitIsOpen() const { return _currentMode != GameModeType::None && !_exitEventSent; }
    static float Now();

    GameModeManager& _gameModeManager;
    AnalyticsSaves& _saves;
    engine::Ref<UpdateContext> _updateContext;
    float _sessionStartTime = 0;
    float _accumulatedTime = 0;
    GameModeType _currentMode = GameModeType::None;
    bool _exitEventSent = false;
    // Set by the pause and cleared by the resume, so a quit or an exit while paused adds neither the stretch
    // already saved nor the time in the background.
    bool _paused = false;
    // Last: it ends first, and with it every subscription (the services may already be gone at exit).
    engine::Lifetime _lifetime;
};

}  // namespace game
