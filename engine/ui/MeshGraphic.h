#pragma once
// A graphic drawing a mesh given in code: vertices in the rectangle's local space, a colour per vertex (times the
// graphic's colour) and triangles as index triples. Games that build their mesh from their own settings (a colour
// wheel) can instead derive from Graphic and override OnPopulateMesh.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshGraphic : public Graphic {
public:
    MeshGraphic() = default;
    MeshGraphic(const MeshGraphic& other) = default;
    ~MeshGraphic() override;

    ///@name Mesh
    /// Replaces the mesh; `colors` and `uvs` may be empty (white, (0, 0)) or hold one entry per vertex.
    /// Triangles naming a missing vertex are refused with an argument error.
    void SetMesh(std::vector<Vector2> vertices, std::vector<Color> colors, std::vector<int> triangles,
                 std::vector<Vector2> uvs = {});
    /// The mesh as set.
    const std::vector<Vector2>& GetVertices() const { return vertices_; }
    const std::vector<Color>& GetColors() const { return colors_; }
    const std::vector<int>& GetTriangles() const { return triangles_; }
    /// Texture drawn on the mesh (none: plain white).
    TextureRef GetTexture() const { return texture_; }
    void SetTexture(TextureRef texture);

    TextureRef GetMainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::vector<Vector2> vertices_;
    std::vector<Color> colors_;
    std::vector<Vector2> uvs_;
    std::vector<int> triangles_;
    TextureRef texture_;
};

}  // namespace engine
