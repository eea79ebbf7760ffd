#pragma once
// The Capybara world: played as the capybara rider ("Player17"), granted on first entry. The rider selected
// before is selected again on exit.
#include <string>

#include "modes/types/IGameMode.h"

namespace game {

class ISkin;
class ISkinStore;

class CapybaraMode : public IGameMode {
public:
    /// The mode's scene.
    static constexpr const char* SCENE_NAME = "Capybara world";
    /// The rider skin of the mode.
    static constexpr const char* CAPYBARA_SKIN_ID = "Player17";

    /// Keeps the rider store.
    explicit CapybaraMode(ISkinStore& playerSkinStore);

    std::string GetSceneName() override { return SCENE_NAME; }
    void PrepareEnterMode() override {}
    /// Grants the capybara rider when it is not owned, remembers the selected rider and selects the capybara.
    void OnEnterMode() override;
    /// Selects the remembered rider again, unless it was the capybara.
    void OnExitMode() override;
    void CleanupAfterExitMode() override {}

private:
    ISkinStore& _playerSkinStore;
    // Skins live as long as their store, which lives for the run.
    ISkin* _prevSkin = nullptr;
    ISkin* _capybaraSkin = nullptr;
};

}  // namespace game
