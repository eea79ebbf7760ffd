/*
 * Initialize binds the gate to a world number and a selector, dresses it, and subscribes to the
 * trigger and to the selector's status event. The status event switches the trigger's object on or
 * off; entering the trigger passes the world number to the selector, which does the travelling.
 */
#include "modes/worlds/WorldGate.h"

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"

namespace game {

FW_REGISTER_COMPONENT(WorldGate, FW_FIELD(_text), FW_FIELD(_meshRenderer), FW_FIELD(_trigger), FW_FIELD(_colors),
                      FW_FIELD(_materials), FW_METHOD(TeleportToWorld))

void WorldGate::Initialize(int world, WorldSelector* selector) {
    _world = world;
    _worldSelector = selector;
    // World 1 takes entry 0. With two colours world 4 gives index 3, and 3 % 2 = 1, the second
    // one.
    const size_t index = size_t(world > 0 ? world - 1 : 0);
    if (engine::Text* text = _text.Get()) {
        text->SetText(engine::Format("{0} {1}", engine::Localization::Get("World/World"), world));
        if (!_colors.empty()) text->SetColor(_colors[index % _colors.size()]);
    }
    if (engine::MeshRenderer* renderer = _meshRenderer.Get(); renderer && !_materials.empty())
        renderer->SetSharedMaterial(_materials[index % _materials.size()].Get());
    if (Trigger* trigger = _trigger.Get()) trigger->onTriggerEnter.AddListener(this, [this] { TeleportToWorld(); });
    if (selector) selector->onStatusesUpdated.AddListener(this, &WorldGate::UpdateTrigger);
    // The selector may have raised its event before this gate subscribed, so the state is taken
    // once here.
    UpdateTrigger();
}

void WorldGate::TeleportToWorld() {
    if (WorldSelector* selector = _worldSelector.Get()) selector->GoToWorld(_world);
}

void WorldGate::UpdateTrigger() {
    const WorldSelector* selector = _worldSelector.Get();
    const bool open = selector && selector->StatusOf(_world) == WorldButtonStatus::Teleport;
    if (Trigger* trigger = _trigger.Get()) trigger->GetGameObject()->SetActive(open);
}

bool WorldGate::CoversWorlds(int worldCount) const {
    return int(_colors.size()) >= worldCount && int(_materials.size()) >= worldCount;
}

}  // namespace game
