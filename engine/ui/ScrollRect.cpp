/*
 * Keeps a content rectangle positioned inside a viewport, moved by drags, the wheel, coasting or a
 * normalised position. Each path first has UpdateBounds measure view and content in the viewport's
 * space, and CalculateOffset then tells from those cached bounds how far a move would leave a gap
 * at an edge. Drag handlers place the content directly, while LateUpdate runs the spring and the
 * coasting, measures drag speed and raises onValueChanged. Bounds must be fresh before an offset
 * is taken, so code that moves the content refreshes them afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Turns an overshoot into the smaller distance shown; it grows ever more slowly and stays below
// viewSize. With an overshoot of 200 in a view of 400: 200 * 0.55 / 400 = 0.275, 1 - 1 / 1.275 =
// 0.216, times 400 gives about 86. The sign of the overshoot is kept.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

// Content resized this frame (a log that just grew) must be laid out before positions are read from it.
void EnsureLayoutHasRebuilt() {
    // The IsRebuildingLayout test keeps a call made during a layout pass from starting another one
    // inside it.
    UISystem* ui = UISystem::Find();
    if (ui && ui->HasPendingLayout() && !ui->IsRebuildingLayout()) ui->UpdateCanvases();
}

// Compares exactly, without tolerance, so the smallest change of an edge counts as a change.
bool SameBounds(Vector2 a0, Vector2 a1, Vector2 b0, Vector2 b1) {
    return a0.x == b0.x && a0.y == b0.y && a1.x == b1.x && a1.y == b1.y;
}

}  // namespace

// Copies references and settings only. Velocity, drag state, cached bounds and the listeners of
// onValueChanged start fresh in the copy.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_) {}

ScrollRect::~ScrollRect() = default;

RectTransform* ScrollRect::GetContent() const {
    return content_.Get();
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
}

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetRectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    viewport_ = viewport;
}

// Const because it only refreshes the mutable caches, which lets the position getters measure on
// demand. Without content the content bounds are reset, but the view bounds are still updated.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = GetViewport();
    RectTransform* content = content_.Get();
    if (!view) return;
    const Rect vr = view->GetRect();
    viewBounds_ = Bounds2{vr.min(), vr.max()};
    if (!content) {
        contentBounds_ = Bounds2{};
        return;
    }
    // The content's corners in the viewport's space.
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    const Matrix4x4 toView = view->GetWorldToLocalMatrix();
    // Starts inverted, lo at the largest float and hi at the lowest, so the first corner replaces
    // both. Taking the extremes of all four corners also gives an enclosing box when the content
    // is rotated against the view.
    Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Vector2 hi(-lo.x, -lo.y);
    for (const Vector3& c : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(c);
        lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    // Content smaller than the view counts as the view's size, grown away from its pivot.
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const Vector2 pivot = content->GetPivot();
    const Vector2 excess = viewBounds_.size() - size;
    // Keeps the edge at the pivot in place while the box grows. Content 100 tall with pivot y 1 in
    // a view of 400 has an excess of 300: the centre drops by 150 and the half height rises from
    // 50 to 200, so the top stays put. Afterwards the box is at least as large as the view, which
    // CalculateOffset relies on.
    if (excess.x > 0) {
        centre.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = Bounds2{centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction to add to a move by `delta` so that no gap is left between content and
// view. It reads the cached bounds, so UpdateBounds must have run since the content last moved. An
// axis that is switched off gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    // A thousandth of slack, so rounding does not keep nudging content that sits at an edge.
    if (horizontal_) {
        const float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
        // A negative minOffset means the content's left edge lies inside the view: content
        // starting 30 right of the view's edge gives -30, which moves it back. As the box is never
        // narrower than the view, a real gap opens on one side at a time.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        const float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// Axes that are switched off keep their current coordinate, whatever the caller computed. The
// bounds are measured again only if something moved, so callers can go on using them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Vector2 current = content->GetAnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position.x != current.x || position.y != current.y) {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// The share of the hidden length that lies below or left of the view. With content 1000 and view
// 400, 600 is hidden; 300 of it below the view gives 0.5. The result is not clamped, so content
// pulled past an edge reads outside 0..1.
float ScrollRect::Normalized(int axis) const {
    UpdateBounds();
    const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    // Nothing is hidden here, and the division below would be by zero or nearly so; the answer is
    // just one end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
        return viewBounds_.min[axis] > contentBounds_.min[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

// The inverse of Normalized. From the top of content 1000 in a view of 400, value 0.5 wants the
// content's lower edge 300 below the view's; it is at 600, so the anchored position rises by 300.
// It does not look at horizontal_ or vertical_, nor clamp the value.
void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.Get();
    if (!content) return;
    // Must precede the measuring: the hidden length of a list that has just grown is only right
    // after layout.
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 anchored = content->GetAnchoredPosition();
    const float target = anchored[axis] + contentMin - contentBounds_.min[axis];
    // Moves of a hundredth of a unit or less are dropped and leave the velocity alone; a real jump
    // stops coasting on this axis, so inertia does not carry the content off its new place.
    if (std::abs(anchored[axis] - target) > 0.01f) {
        anchored[axis] = target;
        content->SetAnchoredPosition(anchored);
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    return Vector2(Normalized(0), Normalized(1));
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(value.x, 0);
    SetNormalized(value.y, 1);
}

float ScrollRect::GetHorizontalNormalizedPosition() const {
    return Normalized(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(value, 0);
}

float ScrollRect::GetVerticalNormalizedPosition() const {
    return Normalized(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(value, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Pressing catches coasting content, even if no drag follows.
    velocity_ = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActive() || !content_.Get()) return;
    UpdateBounds();
    RectTransform* view = GetViewport();
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.GetPressEventCamera(), pointerStart_))
        return;
    // Both starting points are kept for the whole drag. dragging_ is set last, so a pointer that
    // cannot be mapped into the viewport starts no drag.
    contentStart_ = content_->GetAnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerButton::Left || !IsActive() || !content_.Get()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*GetViewport(), eventData.position,
                                                                  eventData.GetPressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag rather than from the last event, so clamping or damping
    // in one event does not build up in the next.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content_->GetAnchoredPosition());
    // First back to the edge, then out again by the damped distance: 200 past the edge becomes
    // about 86 in a view of 400. Unrestricted movement has a zero offset and follows the pointer.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // velocity_ is left as it is; LateUpdate coasts on with it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content_.Get()) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y *= -1;  // the wheel away from the player moves the view up the content
    // With one axis enabled, the larger of the two wheel deltas drives it, so a sideways wheel
    // also scrolls a vertical list.
    if (vertical_ && !horizontal_) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    scrolling_ = true;
    Vector2 position = content_->GetAnchoredPosition() + delta * scrollSensitivity_;
    // Only Clamped is corrected here. Elastic content may be wheeled past the edge, and LateUpdate
    // pulls it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->GetAnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.Get();
    if (!content) return;
    EnsureLayoutHasRebuilt();
    // Layout can run other code, so the reference is asked again before the content is used.
    if (!content_.Get()) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2());
    // With no time passed nothing moves, and the speed estimate below never divides by zero.
    if (dt > 0) {
        if (!dragging_ && (offset.SqrMagnitude() > 0 || velocity_.SqrMagnitude() > 0)) {
            Vector2 position = content->GetAnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity_[axis];
                    // In a pass that follows a wheel step the spring is three times slower, so it
                    // does not fight the wheel.
                    const float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
                    position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime,
                                                       std::numeric_limits<float>::infinity(), dt);
                    if (std::abs(speed) < 1) speed = 0;
                    velocity_[axis] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the decay independent of the frame rate: at
                    // 0.135, a speed of 1000 is 135 after one second, however many frames that
                    // took. Below 1 unit per second it is cut to zero, which ends the coasting.
                    velocity_[axis] *= std::pow(decelerationRate_, dt);
                    if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                    position[axis] += velocity_[axis] * dt;
                } else {
                    velocity_[axis] = 0;
                }
            }
            if (movementType_ == MovementType::Clamped)
                position += CalculateOffset(position - content->GetAnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // Speed since the last recorded position, so this must run before prevPosition_ is
            // overwritten below. Blending by dt * 10, a fifth of the way at 0.02 s, keeps one
            // jerky frame from deciding the release speed.
            const Vector2 newVelocity = (content->GetAnchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    const Vector2 now = content->GetAnchoredPosition();
    // A resize of view or content counts as a change too. The first pass after enabling only
    // records the values and raises nothing.
    if (!hasPrev_ || !SameBounds(viewBounds_.min, viewBounds_.max, prevViewBounds_.min, prevViewBounds_.max) ||
        !SameBounds(contentBounds_.min, contentBounds_.max, prevContentBounds_.min, prevContentBounds_.max) ||
        now.x != prevPosition_.x || now.y != prevPosition_.y) {
        const bool first = !hasPrev_;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = now;
        hasPrev_ = true;
        // The values are stored before the call, so if a listener moves the content, the next pass
        // sees a difference and raises the event again.
        if (!first) onValueChanged.Invoke(GetNormalizedPosition());
    }
    scrolling_ = false;
}

// Ends a drag whose end event may not arrive, and clears hasPrev_ so that enabling again is not
// reported as a movement.
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = Vector2();
    hasPrev_ = false;
}

}  // namespace engine
