/*
 * Keeps a reference to the assigned mesh and swaps in a private duplicate once GetMesh asks for
 * one, after which GetSharedMesh returns that duplicate too.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {
    // Copying mesh_ alone would leave it pointing at the source's private mesh.
    if (other.own_ && other.mesh_.Get() == other.own_.get()) {
        own_ = std::make_unique<Mesh>(*other.own_);
        mesh_ = own_.get();
    }
}

MeshFilter::~MeshFilter() = default;

Mesh* MeshFilter::GetSharedMesh() const {
    return mesh_.Get();
}

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    mesh_ = mesh;
}

Mesh* MeshFilter::GetMesh() {
    Mesh* m = mesh_.Get();
    if (!m || m == own_.get()) return m;
    own_ = std::make_unique<Mesh>(*m);
    own_->SetName(m->GetName() + " Instance");
    mesh_ = own_.get();
    return own_.get();
}

}  // namespace engine
