#pragma once
// The win screen's way on: the "change_level" interstitial, then the next world of the mode, or the menu after the
// classic obby's first world when the remote configuration asks for it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/checkpoints/CheckpointsManager.h"
#include "modes/worlds/WorldSelector.h"

namespace game {

class GameModeManager;
class IAdManager;
class IRemoteConfig;
class LevelService;

class NextLevel : public engine::Component {
    ENGINE_COMPONENT(NextLevel)

public:
    /// Interstitial placement shown on the way on.
    static constexpr std::string_view CHANGE_LEVEL_PLACEMENT = "change_level";
    /// Remote bool: after the classic world 1 the next button leads to the menu.
    static constexpr std::string_view GO_TO_MAIN_MENU_KEY = "go_to_main_menu_after_first_level";

    /// Takes the services.
    void Start() override;
    void GoToNextWorld();

private:
    engine::Ref<WorldSelector> _worldSelector;
    engine::Ref<CheckpointsManager> _checkpointsManager;
    IAdManager* _adManager = nullptr;
    IRemoteConfig* _remoteConfig = nullptr;
    GameModeManager* _gameModeManager = nullptr;
    LevelService* _levelService = nullptr;
};

}  // namespace game
