/*
 * Carries points between screen, world and rectangle space, mainly to find out what lies under a
 * screen point. The hit test is a chain: a screen point becomes a ray, the ray is cut with the
 * rectangle's plane, the cut is moved into local space and compared with the local rectangle.
 * ScreenRect goes the other way, projecting corners to the screen. No state is kept between calls.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0));
    // Starting at z = −100 puts an overlay rectangle at z = 0 ahead of the ray's origin.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward());
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return Vector2(worldPoint.x, worldPoint.y);
    const Vector3 p = camera->WorldToScreenPoint(worldPoint);
    return Vector2(p.x, p.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    // Cleared first, so a miss leaves zero in the output instead of the caller's old value.
    worldPoint = Vector3::zero();
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    // The plane has no borders: a point outside the rectangle succeeds too, as long as the ray
    // meets the plane.
    const Plane plane(rect.GetRotation() * Vector3::back(), rect.GetPosition());
    float distance = 0;
    if (!plane.Raycast(ray, distance)) return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    localPoint = Vector2();
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    // The result is measured from the transform's own origin, the space GetRect uses, so the two
    // can be compared directly.
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    // Testing in local space keeps the comparison right for turned or scaled rectangles, whose
    // outline on the screen need not match a simple box.
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    const Rect r = rect.GetRect();
    // Both edges count, so a point on a shared edge hits one of the neighbours either way.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Rect RectTransformUtility::ScreenRect(const RectTransform& rect, const Camera* camera) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // The limits start inverted, so the first corner replaces both. All four corners are needed,
    // since rotation can make any of them the outermost.
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (const Vector3& c : corners) {
        const Vector2 p = WorldToScreenPoint(camera, c);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
