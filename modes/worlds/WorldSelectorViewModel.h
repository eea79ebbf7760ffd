#pragma once
// The world list: one row per world of the selector, made from the row template under this object on the first
// frame, kept in step with the statuses. Row i travels to world i + 1.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/worlds/WorldRow.h"
#include "modes/worlds/WorldSelector.h"

namespace game {

class WorldSelectorViewModel : public engine::Component {
    ENGINE_COMPONENT(WorldSelectorViewModel)

public:
    void Start() override;
    /// Every row shows its world and that world's status.
    void UpdateViews();
    const std::vector<engine::Ref<WorldRow>>& Rows() const { return _worldRows; }

private:
    engine::Ref<WorldSelector> _worldSelector;
    engine::Ref<WorldRow> _rowPrefab;
    std::vector<engine::Ref<WorldRow>> _worldRows;
};

}  // namespace game
