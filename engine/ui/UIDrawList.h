#pragma once
// What the UI draws in one frame, independent of the GPU: vertices in screen pixels (overlays) or world space
// (camera and world canvases), and draw commands in order, each with a texture, a material, a clip rectangle in
// screen pixels and the camera it is seen through. The render system's overlay pass submits it to a quad batch.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TextureRef.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Material;

/// One run of triangles with one drawing state.
struct UIDrawCommand {
    TextureRef texture;                  ///< empty: plain white
    const Material* material = nullptr;  ///< null: the UI's default material
    bool clipped = false;                ///< drawing is limited to `clipRect`
    Rect clipRect;                       ///< screen pixels, bottom left origin
    Ref<Camera> camera;                  ///< empty: vertices are screen pixels; else world space seen by it
    uint32_t firstVertex = 0;            ///< into GetVertices()
    uint32_t vertexCount = 0;            ///< vertices of the command
    uint32_t firstIndex = 0;             ///< into GetIndices(); indices count from firstVertex
    uint32_t indexCount = 0;             ///< three per triangle
    int sortingOrder = 0;                ///< its canvas's sorting order
    ObjectId graphic;                    ///< the graphic drawn
};

class UIDrawList {
public:
    /// Drops everything.
    void Clear();
    /// Adds a graphic's mesh placed by `localToWorld`, its colours times `tint` and `alpha`.
    void AddMesh(const UIMesh& mesh, const Matrix4x4& localToWorld, Color tint, float alpha, TextureRef mainTexture,
                 const Material* material, bool clipped, const Rect& clipRect, Camera* camera, int sortingOrder,
                 ObjectId graphic);

    ///@name Result
    const std::vector<QuadVertex>& GetVertices() const { return vertices_; }
    /// Triangle indices, counted from each command's first vertex.
    const std::vector<uint32_t>& GetIndices() const { return indices_; }
    /// The draws in order, the first at the bottom.
    const std::vector<UIDrawCommand>& GetCommands() const { return commands_; }
    /// The commands of one graphic.
    std::vector<const UIDrawCommand*> CommandsOf(ObjectId graphic) const;
    /// The draws it takes after merging neighbours of the same state (what a quad batch makes of it).
    int CountBatches() const;

    /// Draws every command into `batch`; `screen` maps screen pixels to clip space. Taken by value: callers pass
    /// the batch's own transform, which the draws of cameras' canvases overwrite.
    void Submit(QuadBatch& batch, Matrix4x4 screen) const;

private:
    std::vector<QuadVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<UIDrawCommand> commands_;
};

}  // namespace engine
