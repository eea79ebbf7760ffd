#pragma once
// A mesh renderer that holds its mesh itself (no MeshFilter), as models with blend shapes are set up. There is no
// skeleton: the blend-shape weights of MeshRenderer are what it adds.
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other) = default;

    ///@name Mesh
    Mesh* GetSharedMesh() const { return mesh_.Get(); }
    void SetSharedMesh(Mesh* mesh) { mesh_ = mesh; }

protected:
    Mesh* GetSourceMesh() const override { return mesh_.Get(); }

private:
    Ref<Mesh> mesh_;
};

}  // namespace engine
