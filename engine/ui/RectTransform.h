#pragma once
// The transform of a UI object: a rectangle placed in its parent's rectangle by anchors, a pivot, an anchored
// position and a size delta, with the original engine's arithmetic.
//
// All values are in the parent's local units. The anchors are fractions of the parent's rectangle (0 at its
// left or bottom edge, 1 at its right or top edge); the anchored position is the pivot's offset from the point
// between the anchors that the pivot picks; the size is the size delta plus the part of the parent's size that the
// anchors span. A parent that is no rectangle transform counts as a rectangle of size zero at its origin.
//
// The local position's x and y follow from these values: setting any of them moves the object and the children
// whose rectangles depend on this one. Writing the local or world position directly (a plain transform move) is
// taken into the anchored position the next time it is read. An object gets its rectangle transform through
// RectTransform::Ensure, which replaces the plain transform every object is created with; UI components do it
// when they are created.
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform : public Transform {
public:
    /// An axis of the rectangle.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    /// An edge of the parent's rectangle.
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    /// A copy of the layout values; it lays itself out again under its new parent.
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    ///@name Getting one
    /// The object's rectangle transform, replacing its plain transform (keeping its pose, parent and children)
    /// when it has none yet.
    static RectTransform* Ensure(GameObject& object);
    /// A new active object with a rectangle transform under `parent` (or at the root of the active scene).
    static RectTransform* CreateObject(const std::string& name, Transform* parent = nullptr);

    ///@name Layout values
    /// Lower-left anchor, as a fraction of the parent's rectangle.
    Vector2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    /// Upper-right anchor, as a fraction of the parent's rectangle.
    Vector2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    /// Offset of the pivot from the anchor reference point.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    /// The anchored position with the local z.
    Vector3 GetAnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    /// Size beyond what the anchors span of the parent.
    Vector2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    /// The point the rectangle turns and scales about, as a fraction of its size (0.5, 0.5 is the centre).
    Vector2 GetPivot() const { return pivot_; }
    /// Moves the pivot; the anchored position stays, so the rectangle moves.
    void SetPivot(Vector2 value);
    /// Lower-left corner relative to the lower-left anchor.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 value);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 value);

    ///@name The rectangle
    /// The rectangle in local space: its corner is -pivot × size.
    Rect GetRect() const;
    /// Width and height of the rectangle.
    Vector2 GetSize() const { return GetRect().size(); }
    /// Corners in local space: bottom left, top left, top right, bottom right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    /// Corners in world space, in the same order.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    /// Makes the size along `axis` equal `size` with the current anchors (changes the size delta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the rectangle to a parent edge at `inset` from it with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// The parent's rectangle (zero when the parent is no rectangle transform).
    Rect GetParentRect() const;

    ///@name Changes
    /// Raised after the rectangle changed (size or pivot), before the object's UI components hear of it.
    Event<> onDimensionsChanged;
    /// Lays the object and its rectangle children out again from their values now (after a re-parenting,
    /// say); the UI does it every frame.
    void ForceUpdateRectTransforms();

private:
    Vector2 AnchorReference(const Rect& parentRect) const;
    void Absorb() const;
    void Apply(bool deep);
    void NotifyIfChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    // What Apply last wrote into the local position, to tell it from moves made through the plain transform.
    mutable Vector2 appliedLocal_{0, 0};
    mutable bool applied_ = false;
    Rect notifiedRect_;
    bool notified_ = false;
};

}  // namespace engine
