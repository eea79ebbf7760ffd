/*
 * Turns renderers into a culled, ordered list of draw items and groups equal neighbours into
 * batches. Build filters by layer, geometry and view, makes one item per drawable part, then sorts
 * opaque and transparent items by different rules. Sorting has to come before batching, because
 * only adjacent items are merged. Batches refer to items by index, so reordering the items
 * afterwards would break them.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Each plane comes from a clip condition such as -w <= x, which is r3 + r0 >= 0. Only the sign
// counts, so the planes need no normalising. For plane (1, 0, 0, 1) and extents of 1, a box
// centred at x = -3 gives -2 + 1 < 0 and is culled, while one at -1.5 gives -0.5 + 1 and stays. A
// box outside near a corner of the view may still pass, which costs a draw but loses nothing
// visible.
bool DrawList::IsVisible(const Matrix4x4& m, const Bounds& b) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const Vector4& p : planes) {
        float reach = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y + std::fabs(p.z) * b.extents.z;
        float side = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        if (side + reach < 0) return false;
    }
    return true;
}

void DrawList::Build(const RenderView& view, int cullingMask, const std::vector<Renderer*>& renderers) {
    items_.clear();
    batches_.clear();
    culled_ = 0;
    visible_ = 0;
    for (Renderer* r : renderers) {
        GameObject* go = r->GetGameObject();
        if (!go || !(cullingMask & (1 << go->GetLayer()))) continue;
        const Mesh* mesh = r->GetDrawMesh();
        // Without a mesh the renderer must build its own geometry, or there is nothing to draw.
        const bool dynamic = mesh == nullptr;
        if (dynamic ? !r->BuildsGeometry() : mesh->GetSubMeshCount() == 0) continue;
        const Bounds bounds = r->GetBounds();
        if (!IsVisible(view.viewProjection, bounds)) {
            ++culled_;
            continue;
        }
        // Orthographic depth is measured along the view axis, as sideways offset doesn't bring
        // anything nearer there.
        const float distance = view.orthographic ? Vector3::Dot(bounds.center - view.position, view.forward)
                                                 : (bounds.center - view.position).Magnitude();
        const int slots = r->GetMaterialCount();
        // Three submeshes with two materials give two parts. No slots at all still give one, so
        // that slot 0 can fall back to the default material.
        const int parts = dynamic ? 1 : std::min(std::max(slots, 1), mesh->GetSubMeshCount());
        const size_t before = items_.size();
        for (int i = 0; i < parts; ++i) {
            const Material* material = r->GetSharedMaterialAt(i);
            if (!material && i == 0) material = r->GetDefaultMaterial();
            if (!material) continue;
            items_.push_back(DrawItem{r, material, mesh, i, material->GetRenderQueue(), r->GetSortingOrder(), distance,
                                      r->HasPropertyBlock()});
        }
        // Counts the renderer once, however many parts it added.
        if (items_.size() > before) ++visible_;
    }
    auto transparent = [](const DrawItem& d) { return d.queue >= 2500; };
    auto split =
        std::stable_partition(items_.begin(), items_.end(), [&](const DrawItem& d) { return !transparent(d); });
    auto shaderOf = [](const DrawItem& d) {
        const Shader* s = d.material->GetShader();
        return s ? s->GetObjectId().index : 0u;
    };
    // Groups by shader, material and mesh to save state changes and to put mergeable items side by
    // side. Items without a property block come first in a group, so they form one unbroken run.
    std::sort(items_.begin(), split, [&](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        uint32_t sa = shaderOf(a), sb = shaderOf(b);
        if (sa != sb) return sa < sb;
        uint32_t ma = a.material->GetObjectId().index, mb = b.material->GetObjectId().index;
        if (ma != mb) return ma < mb;
        uint32_t ha = a.mesh ? a.mesh->GetObjectId().index : 0u, hb = b.mesh ? b.mesh->GetObjectId().index : 0u;
        if (ha != hb) return ha < hb;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.hasBlock != b.hasBlock) return !a.hasBlock;
        return a.distance < b.distance;  // front to back inside a group
    });
    // Blending needs far before near, but sorting order and queue outrank distance. Parts of one
    // renderer compare equal, and the stable sort and partition keep them in submesh order.
    std::stable_sort(split, items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.renderer->GetObjectId().index < b.renderer->GetObjectId().index;
    });
    for (uint32_t i = 0; i < items_.size();) {
        const DrawItem& head = items_[i];
        uint32_t n = 1;
        // An item with a property block, or without a mesh, gets a batch of its own. Items A, A,
        // A, B become batches starting at 0 with count 3 and at 3 with count 1.
        if (head.mesh && !head.hasBlock)
            while (i + n < items_.size()) {
                const DrawItem& next = items_[i + n];
                if (next.mesh != head.mesh || next.material != head.material || next.subMesh != head.subMesh ||
                    next.hasBlock)
                    break;
                ++n;
            }
        batches_.push_back(DrawBatch{i, n, head.mesh != nullptr});
        i += n;
    }
}

}  // namespace engine
