/*
 * Clones the gate template for the worlds that are not current and hands each clone its world
 * number and the selector. Nothing is made unless both references are set, and the layout is built
 * once, so later status changes add or remove no gates.
 */
#include "modes/worlds/GateGenerator.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"

namespace game {

FW_REGISTER_COMPONENT(GateGenerator, FW_FIELD(_xOffset), FW_FIELD(_gatePrefab), FW_FIELD(_worldSelector))

void GateGenerator::Start() {
    WorldSelector* selector = _worldSelector.Get();
    const WorldGate* prefab = _gatePrefab.Get();
    if (!selector || !prefab) return;
    const int count = int(selector->WorldStatuses().size());
    if (!prefab->CoversWorlds(count))
        engine::Debug::LogWarning(engine::Format(
            "GateGenerator: the gate template has colours or materials for fewer than {0} worlds; they repeat.",
            count));
    // Counts placed gates, not worlds, so skipping the current one leaves no gap: with world 2
    // current, world 3 sits at 1 × _xOffset.
    int j = 0;
    for (int world = 1; world <= count; ++world) {
        if (selector->StatusOf(world) == WorldButtonStatus::Current) continue;
        WorldGate* gate = engine::GameObject::Instantiate(*prefab, GetTransform());
        gate->GetGameObject()->SetActive(true);
        gate->GetTransform()->SetLocalPosition(engine::Vector3(_xOffset * float(j++), 0, 0));
        gate->Initialize(world, selector);
        _gates.emplace_back(gate);
    }
}

}  // namespace game
