#pragma once
// Switches a sprite's outline: on, the renderer draws with its own copy of its material with the sprite effects
// shader's "OUTBASE_ON" keyword; off, it goes back to the material it had and the copy is destroyed. Escape For
// Brainrots characters light up this way when they can be picked up.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class SpriteOutline : public engine::Component {
    ENGINE_COMPONENT(SpriteOutline)
public:
    static constexpr const char* kOutlineKeyword = "OUTBASE_ON";

    void Awake() override;
    void OnDestroy() override;

    /// Switches the outline; asking for the state it is in does nothing.
    void EnableOutline(bool enable);

private:
    void RestoreBaseMaterial(bool immediately);

    engine::Ref<engine::SpriteRenderer> _renderer;
    RuntimeOnly<engine::Ref<engine::Material>> _baseSharedMaterial;
    RuntimeOnly<engine::Ref<engine::Material>> _materialInstance;
    RuntimeOnly<bool> _enabled;
};

}  // namespace game
