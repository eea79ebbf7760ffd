/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Setters and pointer input both end in Set, which clamps, stops if nothing changed, refreshes the
 * visuals and then raises the event. A pointer position becomes a fraction of the track, the
 * parent of the handle or fill, and enters through SetNormalizedValue. Direction matters only
 * where a fraction meets the screen, so the stored value is the same for each.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Listeners in onValueChanged and the grab offset are left out, so a copy starts with neither.
Slider::Slider(const Slider& other)
    : Selectable(other),
      value_(other.value_),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      direction_(other.direction_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

Slider::~Slider() = default;

float Slider::GetValue() const {
    return wholeNumbers_ ? Mathf::Round(value_) : value_;
}

void Slider::SetMinValue(float value) {
    if (minValue_ == value) return;
    minValue_ = value;
    // Clamps the stored value again: raising the minimum to 5 turns a value of 3 into 5, and
    // listeners hear it.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (maxValue_ == value) return;
    maxValue_ = value;
    Set(value_, true);
    // Set returns early when the value stays, yet its fraction moves: 5 is 0.5 of 0..10 but 0.25
    // of 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    if (wholeNumbers_ == value) return;
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
    // An empty range has no length to divide by, so the fraction is 0.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, GetValue());
}

void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, value));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    float v = Mathf::Clamp(value, minValue_, maxValue_);
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    // Compared after clamping, so asking for 42 when already at a maximum of 10 raises nothing.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    // Raised last, so listeners find the value and the rectangles up to date.
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float n = GetNormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = fillRect_.Get(); fill && dynamic_cast<RectTransform*>(fill->GetParent())) {
        // Starts from a full stretch and edits one axis: 0.25 gives a maximum of (0.25, 1) left to
        // right, or a minimum of (0.75, 0) right to left.
        Vector2 anchorMin(0, 0), anchorMax(1, 1);
        Image* image = fill->GetGameObject()->GetComponent<Image>();
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (Reversed()) {
            anchorMin[axis] = 1 - n;
        } else {
            anchorMax[axis] = n;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = handleRect_.Get(); handle && dynamic_cast<RectTransform*>(handle->GetParent())) {
        Vector2 anchorMin(0, 0), anchorMax(1, 1);
        // Equal anchors pin the handle to a point on this axis while it still spans the other.
        anchorMin[axis] = anchorMax[axis] = Reversed() ? 1 - n : n;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect_.Get())
        if (auto* p = dynamic_cast<RectTransform*>(h->GetParent())) return p;
    if (RectTransform* f = fillRect_.Get())
        if (auto* p = dynamic_cast<RectTransform*>(f->GetParent())) return p;
    return nullptr;
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* clickRect = ClickRect();
    const int axis = Axis();
    if (!clickRect) return;
    const Rect r = clickRect->GetRect();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position,
                                                                  eventData.GetPressEventCamera(), local))
        return;
    // Makes the point relative to the rectangle's minimum corner instead of its origin.
    local -= r.position();
    // Pressing 100 units along a 400 unit track gives 0.25, or 0.75 when reversed; points beyond
    // the ends are clamped.
    const float v = Mathf::Clamp01((local - offset_)[axis] / size);
    SetNormalizedValue(Reversed() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Cleared first, or the offset of an earlier handle grab would shift a press on the track.
    offset_ = Vector2();
    RectTransform* handle = handleRect_.Get();
    Camera* camera = eventData.GetPressEventCamera();
    if (handle && ClickRect() &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.pointerPressRaycast.screenPosition,
                                                           camera)) {
        // Pressed on the handle: keep the grab point under the pointer.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *handle, eventData.pointerPressRaycast.screenPosition, camera, local))
            offset_ = local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Quietly clamps the stored value; the separate refresh is needed because Set skips it when
    // nothing changed.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    if (IsActive()) UpdateVisuals();
}

}  // namespace engine
