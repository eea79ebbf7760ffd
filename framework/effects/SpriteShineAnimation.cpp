/*
 * Runs a looping tween that moves a shine location from 0 to 1 and writes each value to a sprite
 * renderer or an image's materials. The sequence is built on the first switch-on and reused: later
 * calls only pause or restart it. SetShineLocation is the one path for writing, used by the tween
 * and for resetting to 0.
 */
#include "framework/effects/SpriteShineAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/tween/DOTween.h"

namespace game {

FW_REGISTER_COMPONENT(SpriteShineAnimation, FW_FIELD(_renderer), FW_FIELD(_image), FW_FIELD(_duration),
                      FW_FIELD(_interval), FW_METHOD(SetShineEnabled))

void SpriteShineAnimation::Awake() {
    if (!_renderer) _renderer = GetComponent<engine::SpriteRenderer>();
    if (!_image) _image = GetComponent<engine::Image>();
    _propertyBlock = engine::MaterialPropertyBlock();
}

void SpriteShineAnimation::OnEnable() {
    // The wish to shine outlives disabling, so enabling starts a fresh sweep only if it was
    // switched on before.
    if (_isShineEnabled && _sequence->IsActive()) _sequence->Restart();
}

void SpriteShineAnimation::OnDisable() {
    _sequence->Pause();
    SetShineLocation(0);
}

void SpriteShineAnimation::SetShineEnabled(bool isEnabled) {
    _isShineEnabled = isEnabled;
    if (!isEnabled) {
        // Pausing comes first, and the reset then clears whatever point the sweep had reached.
        _sequence->Pause();
        SetShineLocation(0);
        return;
    }
    if (!_sequence->IsActive()) {
        // The link below follows the game object, so these callbacks check the reference in case
        // the component alone is gone.
        engine::Ref<SpriteShineAnimation> self(this);
        auto read = [self] { return self ? self->_shineValue : 0.0f; };
        auto write = [self](float location) {
            if (SpriteShineAnimation* shine = self.Get()) shine->SetShineLocation(location);
        };
        // With the defaults one loop takes 1.5 + 2 = 3.5 s.
        _sequence = engine::DOTween::Sequence()
                        .Append(engine::DOTween::To(read, write, 1.0f, _duration))
                        .AppendInterval(_interval)
                        .SetLoops(-1)
                        .SetLink(GetGameObject())
                        .Pause();
    }
    _sequence->Restart();
}

void SpriteShineAnimation::SetShineLocation(float location) {
    _shineValue = location;
    if (engine::SpriteRenderer* renderer = _renderer.Get()) {
        renderer->GetPropertyBlock(*_propertyBlock);
        _propertyBlock->SetFloat(ShineLocationID, location);
        renderer->SetPropertyBlock(*_propertyBlock);
        return;
    }
    engine::Image* image = _image.Get();
    if (!image) return;
    for (engine::Material* material : {image->GetMaterial(), image->GetMaterialForRendering()})
        if (material && material->HasProperty(ShineLocationID)) material->SetFloat(ShineLocationID, location);
}

}  // namespace game
