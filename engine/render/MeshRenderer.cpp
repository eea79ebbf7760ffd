/*
 * Picks the mesh to draw: the source itself while every blend-shape weight is zero, otherwise a
 * cached duplicate with the shapes mixed in. The weight setter only raises weightsVersion_;
 * GetDrawMesh compares that and the source's id and version with the values of the last build, and
 * rebuilds when one differs. GetLocalBounds goes through the same path, so it matches what is
 * drawn.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

// The filter and morph caches are not copied, so the new renderer looks up its own.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other), weights_(other.weights_), weightsVersion_(other.weightsVersion_) {}

MeshRenderer::~MeshRenderer() = default;

float MeshRenderer::GetBlendShapeWeight(int index) const {
    return index >= 0 && size_t(index) < weights_.size() ? weights_[size_t(index)] : 0.0f;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    if (size_t(index) >= weights_.size()) weights_.resize(size_t(index) + 1, 0.0f);
    // An unchanged weight keeps the version, and with it the cached morph.
    if (weights_[size_t(index)] == weight) return;
    weights_[size_t(index)] = weight;
    ++weightsVersion_;
}

Mesh* MeshRenderer::GetSourceMesh() const {
    MeshFilter* f = filter_.Get();
    if (!f) {
        f = GetComponent<MeshFilter>();
        filter_ = f;
    }
    return f ? f->GetSharedMesh() : nullptr;
}

const Mesh* MeshRenderer::GetDrawMesh() const {
    Mesh* source = GetSourceMesh();
    if (!source || source->GetBlendShapeCount() == 0 ||
        std::all_of(weights_.begin(), weights_.end(), [](float w) { return w == 0; }))
        return source;
    if (!morphed_ || morphedSource_ != source->GetObjectId() || morphedVersion_ != source->GetVersion() ||
        morphedWeights_ != weightsVersion_) {
        // When only weights changed, the duplicate still fits and just its positions and normals
        // are replaced.
        if (!morphed_ || morphedSource_ != source->GetObjectId() || morphedVersion_ != source->GetVersion())
            morphed_ = std::make_unique<Mesh>(*source);
        std::vector<Vector3> positions, normals;
        source->ApplyBlendShapes(weights_, positions, normals);
        const bool hasNormals = normals.size() == positions.size();
        morphed_->SetVertices(std::move(positions));  // same count: the other streams stay
        if (hasNormals) morphed_->SetNormals(std::move(normals));
        morphedSource_ = source->GetObjectId();
        morphedVersion_ = source->GetVersion();
        morphedWeights_ = weightsVersion_;
    }
    return morphed_.get();
}

Bounds MeshRenderer::GetLocalBounds() const {
    const Mesh* m = GetDrawMesh();
    return m ? m->GetBounds() : Bounds();
}

}  // namespace engine
