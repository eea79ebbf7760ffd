#pragma once
// Gives every world of the current mode a status (the world being played, one the player may travel to, a locked
// one) and travels: a travel saves the new current world and reloads the mode's scene, whose bootstrap then builds
// that world's level. The list, the gates and the race controller read and refresh the statuses through it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/worlds/WorldButtonStatus.h"

namespace game {

class GameModeManager;
class LevelService;
class SaveLoadService;
class SceneLoadingService;

class WorldSelector : public engine::Component {
    ENGINE_COMPONENT(WorldSelector)

public:
    /// Product that opens every world.
    static constexpr std::string_view WORLD_PASS_PRODUCT = "world_pass";
    /// Localised format of the offer's title; {0} is the world number.
    static constexpr std::string_view GO_TO_WORLD_KEY = "Go to world";

    ///@name Events
    /// Raised after the reload of the world scene was taken by the scene loader.
    engine::SceneEvent<> onChangeWorld;
    engine::SceneEvent<> onStatusesUpdated;

    ///@name Lifecycle
    /// Takes the services and computes the statuses.
    void Awake() override;

    ///@name Travel
    /// Starts `world` over from its beginning as the mode's current world; nothing when it is out of range or a
    /// scene is loading.
    void GoToWorld(int world);
    /// Reloads the scene of the current mode.
    void ReloadWorld();

    ///@name Statuses
    /// Recomputes every status and raises onStatusesUpdated.
    void UpdateStatuses();
    bool IsCurrentWorld(int world) const;
    /// Opens every world at once.
    void ActivateWorldPass();
    /// Element 0 is world 1.
    const std::vector<WorldButtonStatus>& WorldStatuses() const { return _worldStatuses; }
    /// The status of `world`, Locked outside the range.
    WorldButtonStatus StatusOf(int world) const;

    ///@name Offer popup (for scene buttons)
    void ShowOfferToGoToWorld(int world);
    void HidefferToGoToWorld();

private:
    void TakeServices();

    engine::Ref<engine::GameObject> _offerPopup;
    engine::Ref<engine::Text> _offerTitle;
    engine::Ref<engine::Button> _yesButton;
    SaveLoadService* _saveLoad = nullptr;
    GameModeManager* _gameModeManager = nullptr;
    SceneLoadingService* _sceneLoadingService = nullptr;
    std::vector<WorldButtonStatus> _worldStatuses;
    bool _haveWorldPass = false;
    LevelService* _levelService = nullptr;
};

}  // namespace game
