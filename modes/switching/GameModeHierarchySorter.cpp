/*
 * Hides the current mode's block, then places the others in two passes over _priorityOrder, the
 * closed modes before the open ones. It relies on GameModeManager's ReturnToMenuRoutine, which
 * clears the current type after the menu's load has ended, so Start can still read the mode being
 * left.
 */
#include "modes/switching/GameModeHierarchySorter.h"

#include "engine/core/GameObject.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/switching/GameModeManager.h"
#include "modes/unlocking/GameModeDataStore.h"

namespace game {

FW_REGISTER_COMPONENT(GameModeHierarchySorter, FW_FIELD(_priorityOrder), FW_FIELD(_map))

void GameModeHierarchySorter::Start() {
    _gameModeDataStore = &ServiceLocator::GetService<GameModeDataStore>();
    _gameModeManager = &ServiceLocator::GetService<GameModeManager>();

    // A mode without a block (the one behind the menu's own Play button) has nothing to hide.
    if (const engine::Ref<engine::Transform>* current = _map.Find(_gameModeManager->CurrentModeType()))
        if (engine::Transform* block = current->Get()) block->GetGameObject()->SetActive(false);

    // The index moves on for placed blocks alone, so skipped modes leave no gaps. With RedLight,
    // Avalanche, JumpRope and just Avalanche open, RedLight gets 0, JumpRope 1 and Avalanche 2.
    int siblingIndex = 0;
    for (const bool open : {false, true})
        for (const GameModeType mode : _priorityOrder) {
            const engine::Ref<engine::Transform>* entry = _map.Find(mode);
            engine::Transform* block = entry ? entry->Get() : nullptr;
            if (!block || IsOpen(mode) != open) continue;
            block->SetSiblingIndex(siblingIndex++);
        }
}

bool GameModeHierarchySorter::IsOpen(GameModeType mode) const {
    return _gameModeDataStore->ModeIsUnlocked(mode) || _gameModeDataStore->ModeIsBought(mode);
}

}  // namespace game
