#pragma once
// The mode configurations with their paid and timed unlock state. Until paid and timed unlocking is built, it
// holds no mode: no mode is bought and every mode is open.
#include "engine/core/Object.h"
#include "framework/startup/IGameService.h"
#include "modes/switching/GameModeType.h"

namespace game {

class SaveLoadService;
class UpdateContext;

class GameModeDataStore : public IGameService {
public:
    /// Keeps the services it is built with.
    GameModeDataStore(SaveLoadService& saveLoad, UpdateContext& updateContext);
    /// Reports ready at once.
    void Initialize() override;

    ///@name Unlock state (virtual so that the mode switch and the menu can be tested over chosen states)
    /// True when the mode is a paid mode whose product is bought; false for now.
    virtual bool ModeIsBought(GameModeType mode);
    /// True when the mode may be played; true for now.
    virtual bool ModeIsUnlocked(GameModeType mode);

private:
    SaveLoadService& _saveLoad;
    engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
