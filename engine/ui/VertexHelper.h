#pragma once
// Builds a graphic's mesh: vertices in the graphic's local space, triangles, and sections that each draw with
// one texture (a text's glyph atlas pages and inline sprites). Mesh effects (shadow, outline) edit it after the
// graphic has filled it.
#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TextureRef.h"

namespace engine {

/// One vertex of a UI mesh.
struct UIVertex {
    Vector3 position;  ///< local space of the graphic
    Color32 color;     ///< multiplied by the texture
    Vector2 uv0;       ///< texture coordinates
};

/// A run of triangles drawn with one texture.
struct UIMeshSection {
    uint32_t firstIndex = 0;  ///< into the index list
    uint32_t indexCount = 0;  ///< three per triangle
    bool ownTexture = false;  ///< false: the graphic's main texture
    TextureRef texture;       ///< used when `ownTexture`
};

/// A finished mesh.
struct UIMesh {
    std::vector<UIVertex> vertices;       ///< every vertex
    std::vector<uint32_t> indices;        ///< triangles, section by section
    std::vector<UIMeshSection> sections;  ///< in draw order

    /// True without triangles.
    bool IsEmpty() const { return indices.empty(); }
    /// Drops everything.
    void Clear() {
        vertices.clear();
        indices.clear();
        sections.clear();
    }
};

class VertexHelper {
public:
    ///@name Filling
    /// Drops everything.
    void Clear();
    /// Vertices so far.
    int GetCurrentVertCount() const { return int(vertices_.size()); }
    /// Triangle indices so far.
    int GetCurrentIndexCount() const;
    /// Adds a vertex; returns its index.
    int AddVert(Vector3 position, Color32 color, Vector2 uv);
    /// The same from a vertex.
    int AddVert(const UIVertex& vertex);
    /// Adds a triangle of existing vertices to the current section.
    void AddTriangle(int a, int b, int c);
    /// Adds a quad of four vertices given bottom left, top left, top right, bottom right.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    /// Starts a section drawn with `texture` instead of the graphic's main texture; later triangles go there.
    void BeginSection(TextureRef texture);
    /// Starts a section drawn with the graphic's main texture.
    void BeginMainSection();

    ///@name Reading and editing vertices
    const UIVertex& GetVertex(int index) const { return vertices_[size_t(index)]; }
    void SetVertex(int index, const UIVertex& vertex) { vertices_[size_t(index)] = vertex; }

    ///@name Effects
    /// Puts a copy of the current content behind it in every section, moved by `offset` and coloured `color`
    /// (times each vertex's alpha when `useGraphicAlpha`). Each call copies the content, never earlier copies.
    void AddShadowCopy(Vector2 offset, Color32 color, bool useGraphicAlpha);

    /// Writes the finished mesh.
    void FillMesh(UIMesh& mesh) const;

private:
    struct Section {
        bool ownTexture = false;
        TextureRef texture;
        std::vector<uint32_t> behind;   // shadow copies, drawn first
        std::vector<uint32_t> content;  // the graphic's own triangles
    };
    Section& Current();

    std::vector<UIVertex> vertices_;
    std::vector<Section> sections_;
};

}  // namespace engine
