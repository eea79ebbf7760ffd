#pragma once
// A line through a list of points, drawn as a strip that faces the camera, with a width and a colour that run
// from the start to the end of the line.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    ///@name Points
    int GetPositionCount() const { return int(positions_.size()); }
    /// Grows (new points at the origin) or shrinks the point list.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    /// Sets one point; an index outside the list is refused with an argument error.
    void SetPosition(int index, const Vector3& position);
    void SetPositions(const std::vector<Vector3>& positions);
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    /// Points are in world space (default) or in the object's local space.
    bool GetUseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    /// Joins the last point back to the first.
    bool GetLoop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    ///@name Look
    float GetStartWidth() const { return startWidth_; }
    void SetStartWidth(float width) { startWidth_ = width; }
    float GetEndWidth() const { return endWidth_; }
    void SetEndWidth(float width) { endWidth_ = width; }
    /// Sets both widths.
    void SetWidth(float width) { startWidth_ = endWidth_ = width; }
    Color GetStartColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    Color GetEndColor() const { return endColor_; }
    void SetEndColor(Color color) { endColor_ = color; }

    ///@name Drawing
    Bounds GetBounds() const override;
    bool BuildsGeometry() const override { return true; }
    const Material* GetDefaultMaterial() const override;
    void BuildGeometry(const RenderView& view, QuadBatch& batch) const override;

private:
    Vector3 WorldPoint(size_t i) const;

    std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white();
};

}  // namespace engine
