/*
 * Turns the depth of each bike in the quicksand zone into shader data. Awake resolves the zone,
 * the property ids and the renderers; then LateUpdate fills one shared array from the zone's bikes
 * and writes it, with the count, to every renderer. Disabling writes a count of 0 through the same
 * path.
 */
#include "modes/levelobjects/QuicksandSinkEffectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"

namespace game {

FW_REGISTER_COMPONENT(QuicksandSinkEffectController, FW_FIELD(_zone), FW_FIELD(_renderers),
                      FW_FIELD(_sinkCountProperty), FW_FIELD(_sinkDataProperty), FW_FIELD(_maxSinkers))

void QuicksandSinkEffectController::Awake() {
    // Keeps a value from the scene within 1 to 8, the range the shader can take.
    _maxSinkers = std::clamp(_maxSinkers, 1, MAX_SINKERS);
    if (!_zone) _zone = engine::Ref<QuicksandZone>(GetComponentInParent<QuicksandZone>(true));
    _sinkCountId = engine::Shader::PropertyToID(_sinkCountProperty);
    _sinkDataId = engine::Shader::PropertyToID(_sinkDataProperty);
    _sinkData.assign(size_t(_maxSinkers), engine::Vector4());
    // Renderers set in the scene win; otherwise all below this object are used, inactive ones
    // included.
    if (_renderers.empty()) {
        std::vector<engine::Renderer*> found;
        GetGameObject()->GetComponentsInChildren<engine::Renderer>(found, true);
        for (engine::Renderer* r : found)
            _renderers.emplace_back(r);
    }
}

void QuicksandSinkEffectController::LateUpdate() {
    Apply(Fill());
}

void QuicksandSinkEffectController::OnDisable() {
    Apply(0);
}

int QuicksandSinkEffectController::Fill() {
    // Reallocates only when the maximum has changed since the last fill.
    if (_sinkData.size() != size_t(_maxSinkers)) _sinkData.assign(size_t(std::max(_maxSinkers, 0)), engine::Vector4());
    const QuicksandZone* zone = _zone.Get();
    if (!zone) return 0;
    const float surface = zone->SurfaceY();
    // The lower limit keeps the division below valid when the death depth is 0.
    const float deathDepth = std::max(zone->DeathDepth(), 0.001f);
    int count = 0;
    for (const engine::Ref<BikeController>& ref : zone->BikesInside()) {
        if (count >= _maxSinkers) break;
        const BikeController* bike = ref.Get();
        if (!bike) continue;
        const engine::Vector3 at = bike->GetTransform()->GetPosition();
        // With the surface at 0, a death depth of 2 and a bike at y = -0.5, this is 0.5 / 2 =
        // 0.25. Above the surface it is 0, below the death depth 1.
        const float fraction = std::min(1.0f, std::max(0.0f, surface - at.y) / deathDepth);
        // Skipped bikes take no slot, so the used entries stay packed from index 0.
        if (fraction <= 0) continue;
        _sinkData[size_t(count++)] = engine::Vector4(at.x, surface, at.z, fraction);
    }
    return count;
}

void QuicksandSinkEffectController::Apply(int count) {
    engine::MaterialPropertyBlock& block = *_block;
    for (const engine::Ref<engine::Renderer>& ref : _renderers) {
        engine::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        // Reads the renderer's current block first, so properties set by others survive the write
        // back.
        renderer->GetPropertyBlock(block);
        block.SetInt(_sinkCountId, count);
        // The whole array goes out at its fixed size; entries past the count are stale and the
        // count tells the shader to ignore them.
        if (count > 0) block.SetVectorArray(_sinkDataId, _sinkData);
        renderer->SetPropertyBlock(block);
    }
}

}  // namespace game
