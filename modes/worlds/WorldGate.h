#pragma once
// A gate of the level: a trigger volume that takes the rider who drives into it to the gate's world, open only
// while that world may be travelled to. Its text, colour and material tell the worlds apart; the colours and
// materials are taken in turn again when there are more worlds than entries.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "modes/levelobjects/Trigger.h"
#include "modes/worlds/WorldSelector.h"

namespace game {

class WorldGate : public engine::Component {
    ENGINE_COMPONENT(WorldGate)

public:
    /// Shows `world`, travels there on entry and follows the selector's statuses.
    void Initialize(int world, WorldSelector* selector);
    /// Travels to the gate's world.
    void TeleportToWorld();
    /// The trigger is on only while the world's status is Teleport.
    void UpdateTrigger();
    /// True when the colours and materials have an entry for each of `worldCount` worlds.
    bool CoversWorlds(int worldCount) const;
    int World() const { return _world; }
    Trigger* GetTrigger() const { return _trigger.Get(); }

private:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<Trigger> _trigger;
    std::vector<engine::Color> _colors;
    std::vector<engine::Ref<engine::Material>> _materials;
    engine::Ref<WorldSelector> _worldSelector;
    int _world = 0;
};

}  // namespace game
