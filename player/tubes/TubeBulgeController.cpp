/*
 * Turns ride positions into a list of bulges and the list into shader arrays. An update rebuilds
 * the list and goes straight on to ApplyToMaterial, which can also be called alone to send the
 * same bulges for another path length. Without a renderer or material the list still changes, but
 * nothing is sent.
 */
#include "player/tubes/TubeBulgeController.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"

namespace game {

FW_REGISTER_COMPONENT(TubeBulgeController, FW_FIELD(DefaultBulgeRadius), FW_FIELD(DefaultBulgeStrength))

void TubeBulgeController::Awake() {
    _meshRenderer = GetComponent<engine::MeshRenderer>();
}

void TubeBulgeController::UpdateBulgesFromPositions(const engine::SplineComputer* path,
                                                    const std::vector<float>& positions) {
    if (positions.empty()) {
        _bulges.clear();
    } else {
        const size_t n = std::min(positions.size(), size_t(MaxBulges));
        // The loop overwrites each element, so the list is only rebuilt when the number of rides
        // changes.
        if (_bulges.size() != n) _bulges.assign(n, Bulge{});
        for (size_t i = 0; i < n; ++i)
            _bulges[i] = Bulge{engine::Mathf::Clamp01(positions[i]), DefaultBulgeRadius, DefaultBulgeStrength};
    }
    ApplyToMaterial(path);
}

void TubeBulgeController::ApplyToMaterial(const engine::SplineComputer* path) {
    engine::MeshRenderer* renderer = _meshRenderer.Get();
    if (!renderer) return;
    engine::Material* material = renderer->GetMaterial();
    if (!material) return;
    const size_t n = std::min(_bulges.size(), size_t(MaxBulges));
    // With no path the length counts as 1, so the radius is itself taken as the fraction.
    const float length = path ? path->CalculateLength(0, 1) : 1.0f;
    for (size_t i = 0; i < n; ++i) {
        const Bulge& b = _bulges[i];
        _centers[i] = engine::Mathf::Clamp01(b.position);
        // A path of no length would divide by zero; the clamp then holds the radius at its ceiling.
        const float fraction = length > 0 ? std::max(b.radius, 0.0f) / length : 1.0f;
        // A radius of 0.06 on a path of length 12 gives 0.005. A zero or negative radius ends at
        // the floor of 0.0001, so the value sent is never 0.
        _radiusUv[i] = std::max(1e-4f, std::min(1.0f, fraction));
        _strengths[i] = b.strength;
    }
    material->SetInt(kBulgeCountId, int(n));
    // The arrays go out at their full size whatever n is; the count tells how many slots are in
    // use.
    material->SetFloatArray(kBulgeCenterId, _centers);
    material->SetFloatArray(kBulgeRadiusId, _radiusUv);
    material->SetFloatArray(kBulgeStrengthId, _strengths);
    renderer->SetMaterial(material);
}

}  // namespace game
