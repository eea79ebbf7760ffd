/*
 * Swaps the selected rider for the mode's skin on entry and back on exit, with _prevSkin carrying
 * the choice between the two calls.
 */
#include "modes/table/CapybaraMode.h"

#include "engine/core/Debug.h"
#include "skins/store/ISkin.h"
#include "skins/store/ISkinStore.h"

namespace game {

CapybaraMode::CapybaraMode(ISkinStore& playerSkinStore) : _playerSkinStore(playerSkinStore) {}

void CapybaraMode::OnEnterMode() {
    _capybaraSkin = _playerSkinStore.GetSkin(CAPYBARA_SKIN_ID);
    if (!_capybaraSkin) {
        // A rider catalogue without the capybara: the mode is played in the selected rider.
        engine::Debug::LogError(std::string("CapybaraMode: the rider store has no skin ") + CAPYBARA_SKIN_ID);
        // Null makes OnExitMode leave the selection alone, and drops a rider remembered by an
        // earlier entry.
        _prevSkin = nullptr;
        return;
    }
    if (!_capybaraSkin->IsBought()) _playerSkinStore.GetSkinForFree(_capybaraSkin);
    // Must be read before Select replaces it.
    _prevSkin = _playerSkinStore.GetSelectedSkin();
    _playerSkinStore.Select(_capybaraSkin);
}

void CapybaraMode::OnExitMode() {
    if (_prevSkin && _prevSkin != _capybaraSkin) _playerSkinStore.Select(_prevSkin);
}

}  // namespace game
