/*
 * Holds a mesh handed over by the caller and copies it into the vertex helper when the graphic is
 * populated. SetMesh checks array lengths and indices up front, which is what lets OnPopulateMesh
 * read colours and texture coordinates by vertex index without checking again.
 */
#include "engine/ui/MeshGraphic.h"

#include <string>

#include "engine/core/Errors.h"

namespace engine {

MeshGraphic::~MeshGraphic() = default;

void MeshGraphic::SetMesh(std::vector<Vector2> vertices, std::vector<Color> colors, std::vector<int> triangles,
                          std::vector<Vector2> uvs) {
    // The checks all come before the first assignment, so a refused mesh leaves the previous one
    // in place. With four vertices, indices 0 to 3 pass, while -1 or 4 throws.
    const size_t n = vertices.size();
    if (!colors.empty() && colors.size() != n) throw ArgumentError("Expected one colour per vertex", "colors");
    if (!uvs.empty() && uvs.size() != n) throw ArgumentError("Expected one texture coordinate per vertex", "uvs");
    if (triangles.size() % 3 != 0) throw ArgumentError("Triangles come in index triples", "triangles");
    for (int i : triangles)
        if (i < 0 || size_t(i) >= n)
            throw ArgumentError("Triangle index " + std::to_string(i) + " names no vertex", "triangles");
    vertices_ = std::move(vertices);
    colors_ = std::move(colors);
    triangles_ = std::move(triangles);
    uvs_ = std::move(uvs);
    SetVerticesDirty();
}

void MeshGraphic::SetTexture(TextureRef texture) {
    texture_ = texture;
    SetVerticesDirty();
}

TextureRef MeshGraphic::GetMainTexture() const {
    if (texture_) return texture_;
    return Graphic::GetMainTexture();
}

void MeshGraphic::OnPopulateMesh(VertexHelper& vh) {
    const Color tint = GetColor();
    for (size_t i = 0; i < vertices_.size(); ++i) {
        // Without vertex colours the graphic's colour stands alone, the same as tinting white
        // vertices.
        const Color c = colors_.empty() ? tint : colors_[i] * tint;
        vh.AddVert(Vector3(vertices_[i].x, vertices_[i].y, 0), Color32(c), uvs_.empty() ? Vector2() : uvs_[i]);
    }
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3)
        vh.AddTriangle(triangles_[i], triangles_[i + 1], triangles_[i + 2]);
}

}  // namespace engine
