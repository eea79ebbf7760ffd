#pragma once
// A scroll view: its content rectangle is dragged (or wheeled) inside the viewport, with inertia after a drag and
// either an elastic pull back or a hard stop at the edges. The normalised position is 0..1 along each axis
// (vertically 1 is the top).
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    /// What happens at the content's edges.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);
    ~ScrollRect() override;

    ///@name Parts
    /// The rectangle that moves.
    RectTransform* GetContent() const;
    void SetContent(RectTransform* content);
    /// The visible area (the scroll rect's own rectangle unless set).
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport);

    ///@name Settings
    bool GetHorizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    /// Whether the content moves up and down.
    bool GetVertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    /// What happens at the edges.
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    /// Seconds the elastic pull back takes, about.
    float GetElasticity() const { return elasticity_; }
    void SetElasticity(float value) { elasticity_ = value; }
    /// The content coasts on after a drag.
    bool GetInertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    /// Fraction of the speed kept after one second of coasting.
    float GetDecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float value) { decelerationRate_ = value; }
    /// Units moved per wheel step.
    float GetScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float value) { scrollSensitivity_ = value; }

    ///@name Position
    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    /// 0 shows the left of the content, 1 its right.
    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    /// 1 shows the top of the content, 0 its bottom.
    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    /// Coasting speed, units per second.
    Vector2 GetVelocity() const { return velocity_; }
    void SetVelocity(Vector2 value) { velocity_ = value; }
    /// Stops coasting.
    void StopMovement() { velocity_ = Vector2(); }
    /// Raised with the normalised position after it moved.
    UIEvent<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float value, int axis);
    float Normalized(int axis) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    mutable Bounds2 viewBounds_, contentBounds_;
    Bounds2 prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_{0, 0};
    bool hasPrev_ = false;
};

}  // namespace engine
