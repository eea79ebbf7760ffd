#pragma once
// 2D axis-aligned rectangle given by its minimum corner and size (UI, screen and texture areas).
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A rectangle: x, y is the minimum corner, width and height may be negative (then the corner is the maximum).
/// Contains includes the minimum edges and excludes the maximum ones.
struct Rect {
    float x = 0.0f;       ///< x of the minimum corner
    float y = 0.0f;       ///< y of the minimum corner
    float width = 0.0f;   ///< size along x
    float height = 0.0f;  ///< size along y

    /// An empty rectangle at the origin.
    constexpr Rect() = default;
    /// From the minimum corner and the size.
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    /// From the minimum corner and the size.
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    /// The rectangle spanning xmin..xmax and ymin..ymax.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    /// All components 0.
    static constexpr Rect zero() { return {}; }

    ///@name Edges (setting one edge keeps the opposite edge in place)
    /// Smallest x (x itself).
    constexpr float xMin() const { return x; }
    /// Smallest y (y itself).
    constexpr float yMin() const { return y; }
    /// x + width.
    constexpr float xMax() const { return x + width; }
    /// y + height.
    constexpr float yMax() const { return y + height; }
    /// Moves the left edge, keeping xMax.
    constexpr void SetXMin(float value) {
        float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    /// Moves the bottom edge, keeping yMax.
    constexpr void SetYMin(float value) {
        float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    /// Moves the right edge, keeping xMin.
    constexpr void SetXMax(float value) { width = value - x; }
    /// Moves the top edge, keeping yMin.
    constexpr void SetYMax(float value) { height = value - y; }

    ///@name Points and size
    /// The minimum corner (x, y).
    constexpr Vector2 position() const { return {x, y}; }
    /// Moves the minimum corner, keeping the size.
    constexpr void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    /// (width, height).
    constexpr Vector2 size() const { return {width, height}; }
    /// Sets width and height, keeping the minimum corner.
    constexpr void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    /// The middle point.
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    /// Moves the rectangle so its centre is value, keeping its size.
    constexpr void SetCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    /// (xMin, yMin).
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    /// (xMax, yMax).
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    ///@name Queries
    /// True when point is in [xMin, xMax) × [yMin, yMax).
    constexpr bool Contains(Vector2 point) const {
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    /// Contains for the x and y of point.
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    /// Contains; with allowInverse a negative width or height is treated as the mirrored rectangle.
    constexpr bool Contains(Vector3 point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        bool inX = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                   (width >= 0.0f && point.x >= xMin() && point.x < xMax());
        bool inY = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                   (height >= 0.0f && point.y >= yMin() && point.y < yMax());
        return inX && inY;
    }
    /// True when the two rectangles share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& other) const {
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    /// Overlaps; with allowInverse negative sizes are first turned positive.
    constexpr bool Overlaps(const Rect& other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        return Positive().Overlaps(other.Positive());
    }
    /// Point at normalized coordinates (0..1 across the rectangle, clamped).
    static constexpr Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized) {
        return {Mathf::Lerp(rect.x, rect.xMax(), normalized.x), Mathf::Lerp(rect.y, rect.yMax(), normalized.y)};
    }
    /// Normalized coordinates of point (0..1 across the rectangle, clamped).
    static constexpr Vector2 PointToNormalized(const Rect& rect, Vector2 point) {
        return {Mathf::InverseLerp(rect.x, rect.xMax(), point.x), Mathf::InverseLerp(rect.y, rect.yMax(), point.y)};
    }

    /// Exact comparison.
    friend constexpr bool operator==(const Rect& a, const Rect& b) = default;

private:
    constexpr Rect Positive() const {
        Rect r = *this;
        if (r.width < 0.0f) {
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

/// Prints the value for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
