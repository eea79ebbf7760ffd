/*
 * Tests each graphic listed in a canvas entry against a screen point, rejecting by state,
 * rectangle, filters and facing in turn. Survivors become results with a distance along the
 * pointer's ray, appended to the caller's list and sorted by depth.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

GraphicRaycaster::~GraphicRaycaster() = default;

void GraphicRaycaster::Raycast(const UICanvasEntry& canvas, Vector2 screenPoint, bool ignoreReversedGraphics,
                               std::vector<RaycastResult>& results) {
    Camera* camera = canvas.camera.Get();
    if (!canvas.overlay && !camera) return;
    // Marks where this canvas's hits begin, so the sort leaves hits already in the list alone.
    const size_t first = results.size();
    const Ray ray = RectTransformUtility::ScreenPointToRay(camera, screenPoint);
    for (const UIGraphicEntry& entry : canvas.graphics) {
        Graphic* g = entry.graphic.Get();
        if (!g || !g->GetRaycastTarget() || !g->IsActiveAndEnabled() || g->GetDepth() < 0) continue;
        RectTransform* rt = g->GetRectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera)) continue;
        if (!g->Raycast(screenPoint, camera)) continue;
        const Vector3 forward = rt->GetForward();
        if (ignoreReversedGraphics) {
            const Vector3 view = camera ? camera->GetTransform()->GetForward() : Vector3::forward();
            // Turned by 180 degrees, a graphic's forward gives a dot product of -1 and is skipped;
            // one seen exactly edge-on gives 0 and is skipped too.
            if (Vector3::Dot(view, forward) <= 0) continue;
        }
        float distance = 0;
        if (camera) {
            // Intersects the ray with the graphic's plane. A plane 10 ahead gives 10 / 1 = 10
            // straight on, or 12.5 for a ray whose forward part is 0.8. A parallel ray has no
            // intersection, and a negative distance lies behind the origin. Without a camera the
            // distance stays 0.
            const float denom = Vector3::Dot(forward, ray.direction);
            if (denom == 0) continue;
            distance = Vector3::Dot(forward, rt->GetPosition() - ray.origin) / denom;
            if (distance < 0) continue;
        }
        RaycastResult hit;
        hit.gameObject = g->GetGameObject();
        hit.graphic = g;
        hit.camera = camera;
        hit.distance = distance;
        hit.depth = g->GetDepth();
        hit.sortingOrder = canvas.sortingOrder;
        hit.overlay = canvas.overlay;
        hit.screenPosition = screenPoint;
        results.push_back(hit);
    }
    // Stable, so graphics of equal depth keep their order in the canvas entry.
    std::stable_sort(results.begin() + ptrdiff_t(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
}

}  // namespace engine
