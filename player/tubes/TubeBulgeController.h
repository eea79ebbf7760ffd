#pragma once
// Feeds the riders' places in a tube to its material, where the bulge shader swells the wall: one bulge per
// ride, up to MaxBulges, each at the ride's path position with the default radius (metres along the path) and
// strength. Sits on the tube's mesh object, next to its MeshRenderer.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/spline/SplineComputer.h"

namespace game {

class TubeBulgeController : public engine::Component {
    ENGINE_COMPONENT(TubeBulgeController)
public:
    static constexpr int MaxBulges = 8;

    struct Bulge {
        float position = 0;
        float radius = 0;
        float strength = 0;
    };

    float DefaultBulgeRadius = 0.06f;
    float DefaultBulgeStrength = 0.8f;

    /// One bulge per position (clamped to 0..1), at most MaxBulges; none without positions. Then applies them.
    void UpdateBulgesFromPositions(const engine::SplineComputer* path, const std::vector<float>& positions);
    /// Writes the bulges to the renderer's own material: the count and the three 8-slot arrays, the radius as a
    /// fraction of the path length (1 without a path). Slots past the count keep what they had.
    void ApplyToMaterial(const engine::SplineComputer* path);

    const std::vector<Bulge>& Bulges() const { return _bulges; }

    void Awake() override;

    ///@name Material property names
    static constexpr int kBulgeCountId = engine::Shader::PropertyToID("_BulgeCount");
    static constexpr int kBulgeCenterId = engine::Shader::PropertyToID("_BulgeCenter");
    static constexpr int kBulgeRadiusId = engine::Shader::PropertyToID("_BulgeRadius");
    static constexpr int kBulgeStrengthId = engine::Shader::PropertyToID("_BulgeStrength");

private:
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<Bulge> _bulges;
    std::vector<float> _centers = std::vector<float>(MaxBulges, 0.0f);
    std::vector<float> _radiusUv = std::vector<float>(MaxBulges, 0.0f);
    std::vector<float> _strengths = std::vector<float>(MaxBulges, 0.0f);
};

}  // namespace game
