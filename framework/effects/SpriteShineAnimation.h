#pragma once
// A glint that sweeps across a sprite: the sprite effects shader's "_ShineLocation" runs from 0 to 1 over
// `_duration`, waits `_interval`, and sweeps again, while the shine is switched on. On a sprite renderer it goes
// through the renderer's property block, on a UI image into its materials that have the property. Off (or while
// the component is disabled) the location rests at 0, off the sprite.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class SpriteShineAnimation : public engine::Component {
    ENGINE_COMPONENT(SpriteShineAnimation)
public:
    static constexpr int ShineLocationID = engine::Shader::PropertyToID("_ShineLocation");

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// On: sweeps from the beginning, again and again. Off: stops and puts the shine at 0.
    void SetShineEnabled(bool isEnabled);

private:
    void SetShineLocation(float location);

    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::Image> _image;
    float _duration = 1.5f;
    float _interval = 2.0f;
    RuntimeOnly<engine::MaterialPropertyBlock> _propertyBlock;
    RuntimeOnly<engine::Sequence> _sequence;
    float _shineValue = 0;
    bool _isShineEnabled = false;
};

}  // namespace game
