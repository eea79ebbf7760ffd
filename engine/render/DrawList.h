#pragma once
// What one camera draws in one frame, in order: the visible renderers' items, opaque ones grouped by shader,
// material and mesh (so equal neighbours become one instanced draw), then transparent ones back to front.
// Independent of the GPU, so headless tests can check culling, order and batching.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Material;
class Mesh;
class Renderer;
struct Bounds;

/// One material of one renderer.
struct DrawItem {
    const Renderer* renderer = nullptr;  ///< the renderer drawn
    const Material* material = nullptr;  ///< the material of this item's slot
    const Mesh* mesh = nullptr;          ///< null: the renderer builds its geometry per view
    int subMesh = 0;                     ///< the sub-mesh drawn with the material
    int queue = 0;                       ///< the material's render queue
    int sortingOrder = 0;                ///< the renderer's sorting order
    float distance = 0;                  ///< from the camera, for sorting transparent items
    bool hasBlock = false;               ///< the renderer has a property block (drawn alone)
};

/// Neighbouring items drawn together.
struct DrawBatch {
    uint32_t first = 0;      ///< index of the first item
    uint32_t count = 0;      ///< number of items
    bool instanced = false;  ///< a mesh drawn `count` times in one call
};

class DrawList {
public:
    /// Collects the items of `renderers` that `view` can see on the layers of `cullingMask`. A renderer with no
    /// material uses its default one (sprites, particles, lines) or, having none, is skipped.
    void Build(const RenderView& view, int cullingMask, const std::vector<Renderer*>& renderers);

    ///@name Result
    const std::vector<DrawItem>& GetItems() const { return items_; }
    /// Neighbouring items grouped into draws, in order.
    const std::vector<DrawBatch>& GetBatches() const { return batches_; }
    /// Renderers left out by the view frustum.
    int GetCulledCount() const { return culled_; }
    /// Renderers that passed culling and have something to draw.
    int GetVisibleCount() const { return visible_; }

    /// True when an axis-aligned box touches the frustum of `viewProjection`.
    static bool IsVisible(const Matrix4x4& viewProjection, const Bounds& bounds);

private:
    std::vector<DrawItem> items_;
    std::vector<DrawBatch> batches_;
    int culled_ = 0;
    int visible_ = 0;
};

}  // namespace engine
