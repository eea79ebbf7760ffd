#pragma once
// Orders the mode blocks of a menu list on its first frame: the locked modes first, then the open ones, each group
// in the scene's priority order, and hides the block of the mode the player has just left. A mode takes part when
// the map holds a block for it; the list's other children stay after the placed blocks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SerializableDictionary.h"
#include "modes/switching/GameModeType.h"

namespace game {

class GameModeDataStore;
class GameModeManager;

class GameModeHierarchySorter : public engine::Component {
    ENGINE_COMPONENT(GameModeHierarchySorter)
protected:
    void Start() override;

private:
    bool IsOpen(GameModeType mode) const;

    std::vector<GameModeType> _priorityOrder;
    engine::SerializableDictionary<GameModeType, engine::Ref<engine::Transform>> _map;
    // Services: they live for the whole run.
    GameModeDataStore* _gameModeDataStore = nullptr;
    GameModeManager* _gameModeManager = nullptr;
};

}  // namespace game
