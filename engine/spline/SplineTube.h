#pragma once
// A tube mesh extruded along a path: rings of `sides` vertices at `rings` + 1 even steps of path position, each of
// `radius` around the path, written into the MeshFilter on this object (in this object's space) when the
// component starts. The texture coordinate runs around the tube in u and along it in v, where v is the path
// position (0 at the path's start, 1 at its end): the bulge shader finds a rider's place along the tube by it.
// Normals point outward; the tube is open at both ends.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/spline/SplineComputer.h"

namespace engine {

class SplineTube : public Component {
    // A copy (a placed template) must follow its own path, not the template's.
    ENGINE_COMPONENT(SplineTube)

public:
    ///@name Shape
    Ref<SplineComputer> GetSpline() const { return spline_; }
    void SetSpline(Ref<SplineComputer> spline) { spline_ = spline; }
    float GetRadius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }
    /// Vertices around each ring (at least 3).
    int GetSides() const { return sides_; }
    void SetSides(int sides) { sides_ = sides; }
    /// Steps along the path (at least 1).
    int GetRings() const { return rings_; }
    void SetRings(int rings) { rings_ = rings; }

    /// Builds the mesh afresh from the path and puts it on the MeshFilter; nothing without a path or a filter.
    void Rebuild();
    /// The mesh built last, or null.
    Mesh* GetBuiltMesh() const { return mesh_.Get(); }

    void Start() override { Rebuild(); }
    void OnDestroy() override;
    bool HasEnabledSwitch() const override { return false; }

private:
    Ref<SplineComputer> spline_;
    float radius_ = 1.0f;
    int sides_ = 16;
    int rings_ = 32;
    Ref<Mesh> mesh_;  // made by this component, destroyed with it
};

}  // namespace engine
