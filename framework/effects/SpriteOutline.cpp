#include "framework/effects/SpriteOutline.h"

#include "engine/core/GameObject.h"

namespace game {

FW_REGISTER_COMPONENT(SpriteOutline, FW_FIELD(_renderer), FW_METHOD(EnableOutline))

void SpriteOutline::Awake() {
    if (!_renderer) _renderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteOutline::OnDestroy() {
    // Going away (perhaps with the whole scene at shutdown): free the copy now rather than at an end of frame.
    if (*_materialInstance) RestoreBaseMaterial(true);
}

void SpriteOutline::EnableOutline(bool enable) {
    if (enable == *_enabled) return;
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (!renderer) return;
    *_enabled = enable;
    if (!enable) {
        if (*_materialInstance) RestoreBaseMaterial(false);
        return;
    }
    // A sprite without a material of its own draws with the engine's sprite material: copy that one.
    engine::Material* shared = renderer->GetSharedMaterial();
    _baseSharedMaterial = engine::Ref<engine::Material>(shared);
    const engine::Material* source = shared ? shared : renderer->GetDefaultMaterial();
    if (!source) return;
    engine::Material* instance = engine::Material::Create(*source);
    instance->EnableKeyword(kOutlineKeyword);
    _materialInstance = engine::Ref<engine::Material>(instance);
    renderer->SetSharedMaterial(instance);
}

void SpriteOutline::RestoreBaseMaterial(bool immediately) {
    if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSharedMaterial(_baseSharedMaterial->Get());
    if (immediately)
        engine::Object::DestroyImmediate(_materialInstance->Get());
    else
        engine::Object::Destroy(_materialInstance->Get());
    _materialInstance = engine::Ref<engine::Material>();
}

}  // namespace game
