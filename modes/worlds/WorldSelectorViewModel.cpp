/*
 * Clones the row template once per world, wires each row's button to travel, and refreshes the
 * rows whenever the selector reports new statuses. Start fills the row list once and then
 * subscribes UpdateViews; both turn a list index into a world number the same way, so the order of
 * the list must not change.
 */
#include "modes/worlds/WorldSelectorViewModel.h"

#include "engine/core/GameObject.h"

namespace game {

FW_REGISTER_COMPONENT(WorldSelectorViewModel, FW_FIELD(_worldSelector), FW_FIELD(_rowPrefab), FW_METHOD(UpdateViews))

void WorldSelectorViewModel::Start() {
    WorldSelector* selector = _worldSelector.Get();
    const WorldRow* prefab = _rowPrefab.Get();
    if (!selector || !prefab) return;
    const int count = int(selector->WorldStatuses().size());
    for (int i = 0; i < count; ++i) {
        WorldRow* row = engine::GameObject::Instantiate(*prefab, GetTransform());
        row->GetGameObject()->SetActive(true);
        // Captured by value, so each button keeps its own number: index 0 goes to world 1.
        const int world = i + 1;
        if (engine::Button* button = row->Button())
            button->onClick.Add(this, [this, world] {
                if (WorldSelector* target = _worldSelector.Get()) target->GoToWorld(world);
            });
        _worldRows.emplace_back(row);
    }
    selector->onStatusesUpdated.AddListener(this, &WorldSelectorViewModel::UpdateViews);
    // The listener covers later changes; this call fills the rows for the first time.
    UpdateViews();
}

void WorldSelectorViewModel::UpdateViews() {
    const WorldSelector* selector = _worldSelector.Get();
    if (!selector) return;
    for (size_t i = 0; i < _worldRows.size(); ++i) {
        WorldRow* row = _worldRows[i].Get();
        if (!row) continue;
        const int world = int(i) + 1;
        row->SetWorld(world);
        row->SetStatus(selector->StatusOf(world));
    }
}

}  // namespace game
