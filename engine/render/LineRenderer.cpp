/*
 * Turns a list of points into a flat ribbon that faces the camera. BuildGeometry works for one
 * view at a time, because the ribbon's sideways direction depends on where the camera is, and
 * hands two vertices per point to the quad batch. It reads the points through WorldPoint, as
 * GetBounds does, so the box and the drawn ribbon stay in the same space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(size_t(std::max(0, count)), Vector3::zero());
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || size_t(index) >= positions_.size())
        throw ArgumentError("The point index is outside the line.", "index");
    return positions_[size_t(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || size_t(index) >= positions_.size())
        throw ArgumentError("The point index is outside the line.", "index");
    positions_[size_t(index)] = position;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    positions_ = positions;
}

Vector3 LineRenderer::WorldPoint(size_t i) const {
    const Vector3& p = positions_[i];
    return useWorldSpace_ || !GetTransform() ? p : GetTransform()->TransformPoint(p);
}

Bounds LineRenderer::GetBounds() const {
    if (positions_.empty()) return Bounds(GetTransform() ? GetTransform()->GetPosition() : Vector3::zero(), {});
    Vector3 lo = WorldPoint(0), hi = lo;
    for (size_t i = 1; i < positions_.size(); ++i) {
        lo = Vector3::Min(lo, WorldPoint(i));
        hi = Vector3::Max(hi, WorldPoint(i));
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    // The box so far holds only the centre line, and the ribbon sticks out sideways by half its
    // width, so the wider end sets the margin.
    b.Expand(std::max(startWidth_, endWidth_));
    return b;
}

const Material* LineRenderer::GetDefaultMaterial() const {
    return RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Line);
}

void LineRenderer::BuildGeometry(const RenderView& view, QuadBatch& batch) const {
    const size_t n = positions_.size();
    if (n < 2) return;
    std::vector<Vector3> points;
    points.reserve(n + 1);
    for (size_t i = 0; i < n; ++i)
        points.push_back(WorldPoint(i));
    // The first point is repeated instead of sharing its vertices, so width and colour run on to
    // their end values over the closing segment.
    if (loop_) points.push_back(points[0]);
    const size_t count = points.size();
    std::vector<QuadVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // Direction along the line at this point (averaged at inner points), and a side that faces the camera.
        Vector3 along = points[std::min(i + 1, count - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 toCamera = view.orthographic ? -view.forward : (view.position - points[i]);
        Vector3 side = Vector3::Cross(along, toCamera).Normalized();
        // The cross product is zero when the line points straight at the camera or the
        // neighbouring points coincide.
        if (side == Vector3::zero()) side = view.right;
        // The early return guarantees count >= 2, so this never divides by zero; with five points,
        // i = 2 gives 0.5.
        float t = float(i) / float(count - 1);
        float half = Mathf::Lerp(startWidth_, endWidth_, t) * 0.5f;
        Color32 c(Color::Lerp(startColor_, endColor_, t));
        vertices.push_back({points[i] - side * half, {t, 0}, c});
        vertices.push_back({points[i] + side * half, {t, 1}, c});
        if (i + 1 < count) {
            uint32_t a = uint32_t(i * 2);
            // Two triangles join this point's pair to the next: i = 1 gives 2, 3, 5 and 5, 4, 2.
            indices.insert(indices.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
        }
    }
    const Material* material = GetSharedMaterial();
    if (!material) material = GetDefaultMaterial();
    batch.DrawTriangles(vertices, indices, TextureRef(), material, GetPropertyBlockOrNull());
}

}  // namespace engine
