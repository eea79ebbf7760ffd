/*
 * Turns the pointer events of one left-button press into a 2D vector. OnPointerDown sets pressed_,
 * moves a floating ring and passes the same event to OnDrag, which measures the offset and hands
 * it to Report; OnPointerUp hands Report a zero. Drags and releases without an accepted press are
 * ignored, because pressed_ is still false.
 */
#include "engine/ui/Joystick.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Copies the settings and part references only. The vector, the press and the listeners start
// fresh, so a copy made in mid-drag is not held down.
Joystick::Joystick(const Joystick& other)
    : UIBehaviour(other),
      background_(other.background_),
      handle_(other.handle_),
      handleRange_(other.handleRange_),
      deadZone_(other.deadZone_),
      axisOptions_(other.axisOptions_),
      floating_(other.floating_) {}

Joystick::~Joystick() = default;

RectTransform* Joystick::GetBackground() const {
    if (RectTransform* b = background_.Get()) return b;
    return GetRectTransform();
}

void Joystick::SetBackground(RectTransform* background) {
    background_ = background;
}

RectTransform* Joystick::GetHandle() const {
    return handle_.Get();
}

void Joystick::SetHandle(RectTransform* handle) {
    handle_ = handle;
}

void Joystick::Report(Vector2 input) {
    input_ = input;
    if (RectTransform* handle = handle_.Get()) {
        const Rect r = GetBackground()->GetRect();
        // With a ring 200 wide, input.x 0.5 and a range of 0.5, the handle sits at x = 0.5 * 200 *
        // 0.5 * 0.5 = 25.
        handle->SetAnchoredPosition(Vector2(input.x * r.width * 0.5f, input.y * r.height * 0.5f) * handleRange_);
    }
    // Comes last, so listeners find the new direction and handle position in place.
    onValueChanged.Invoke(input_);
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pressed_ = true;
    RectTransform* background = GetBackground();
    if (floating_ && background != GetRectTransform()) {
        // The ring jumps under the finger; its parent's space places it.
        restPosition_ = background->GetAnchoredPosition();
        if (auto* parent = dynamic_cast<RectTransform*>(background->GetParent())) {
            Vector2 local;
            if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position,
                                                                         eventData.GetPressEventCamera(), local)) {
                // Both points are in the parent's space, so their difference is the step that
                // takes the ring to the finger.
                const Vector3 before = background->GetLocalPosition();
                background->SetAnchoredPosition(background->GetAnchoredPosition() +
                                                Vector2(local.x - before.x, local.y - before.y));
            }
        }
    }
    OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!pressed_) return;
    RectTransform* background = GetBackground();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*background, eventData.position,
                                                                  eventData.GetPressEventCamera(), local))
        return;
    const Rect r = background->GetRect();
    const Vector2 radius(r.width * 0.5f, r.height * 0.5f);
    // A ring without area has no radius to divide by; the last vector stays.
    if (radius.x <= 0 || radius.y <= 0) return;
    const Vector2 centre = r.center();
    Vector2 input((local.x - centre.x) / radius.x, (local.y - centre.y) / radius.y);
    // Dropped before the length is taken, so the unused axis counts neither for the dead zone nor
    // for the limit: (0.5, 0.9) becomes (0.5, 0), not a shortened vector.
    if (axisOptions_ == AxisOptions::Horizontal) input.y = 0;
    if (axisOptions_ == AxisOptions::Vertical) input.x = 0;
    const float magnitude = input.Magnitude();
    // Past the dead zone the vector is not rescaled. A raw (3, 4) has length 5 and becomes (0.6,
    // 0.8).
    if (magnitude <= deadZone_)
        input = Vector2();
    else if (magnitude > 1)
        input = input / magnitude;
    Report(input);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !pressed_) return;
    pressed_ = false;
    RectTransform* background = GetBackground();
    if (floating_ && background != GetRectTransform()) background->SetAnchoredPosition(restPosition_);
    Report(Vector2());
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;  // the stick moves from the first pixel
}

void Joystick::OnDisable() {
    // Listeners hear a zero only if a press was being held.
    if (!pressed_) return;
    pressed_ = false;
    input_ = Vector2();
    onValueChanged.Invoke(input_);
}

}  // namespace engine
