#pragma once
// Draws the mesh of the MeshFilter on its object with its materials, one sub-mesh per material. Blend-shape
// weights (0..100 per shape of the mesh) morph what is drawn without touching the mesh itself.
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    ///@name Blend shapes
    /// Weight of shape `index` (0 when never set).
    float GetBlendShapeWeight(int index) const;
    /// Sets the weight of shape `index` (0..100 is the authored range; other values extrapolate).
    void SetBlendShapeWeight(int index, float weight);

    ///@name Drawing
    /// The mesh that is drawn: the source mesh, or its morphed copy while a blend-shape weight is set.
    const Mesh* GetDrawMesh() const override;
    Bounds GetLocalBounds() const override;

protected:
    /// The mesh before blend shapes (the MeshFilter's here).
    virtual Mesh* GetSourceMesh() const;

private:
    std::vector<float> weights_;
    uint64_t weightsVersion_ = 0;
    mutable Ref<MeshFilter> filter_;
    mutable std::unique_ptr<Mesh> morphed_;
    mutable ObjectId morphedSource_;
    mutable uint64_t morphedVersion_ = 0;
    mutable uint64_t morphedWeights_ = 0;
};

}  // namespace engine
