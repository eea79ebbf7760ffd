#pragma once
// Conversions between screen points, world points and rectangles' local points. A null camera means a screen
// overlay, whose world units are screen pixels.
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    /// The ray through a screen point: the camera's, or straight into the screen for an overlay.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    /// Where a world point shows on the screen (its x and y for an overlay).
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    /// The world point on the rectangle's plane under a screen point; false when the ray misses the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    /// The same point in the rectangle's local space.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    /// True when the screen point lies on the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    /// The screen-space box around the rectangle's corners.
    static Rect ScreenRect(const RectTransform& rect, const Camera* camera);
};

}  // namespace engine
