#pragma once
// Holds the mesh that the MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    /// A copy shares the shared mesh; a mesh the source copied for itself is copied again.
    MeshFilter(const MeshFilter& other);
    ~MeshFilter() override;

    ///@name Mesh
    /// The mesh as assigned (possibly used by many filters), or null.
    Mesh* GetSharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    /// The filter's own copy of the mesh, made on first use (edits then touch this object only). Null without one.
    Mesh* GetMesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

    bool HasEnabledSwitch() const override { return false; }

private:
    Ref<Mesh> mesh_;
    std::unique_ptr<Mesh> own_;
};

}  // namespace engine
