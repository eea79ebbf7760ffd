#pragma once
// What every mode object does for the mode manager, which owns the mode objects and calls these in this order
// around a switch: the old mode's OnExitMode, the new mode's PrepareEnterMode (loading screen up, its labels
// preloaded, its scene not yet loading), OnEnterMode once the new scene runs, then the old mode's
// CleanupAfterExitMode.
#include <string>

namespace game {

class IGameMode {
public:
    virtual ~IGameMode() = default;

    /// The scene this mode is played in.
    virtual std::string GetSceneName() = 0;
    /// Runs behind the loading screen, after the mode's labels are preloaded and before its scene loads.
    virtual void PrepareEnterMode() = 0;
    /// Runs once the mode's scene has loaded.
    virtual void OnEnterMode() = 0;
    /// Runs when the mode is left, before the next scene starts loading.
    virtual void OnExitMode() = 0;
    /// Runs once the next scene has loaded.
    virtual void CleanupAfterExitMode() = 0;
};

}  // namespace game
