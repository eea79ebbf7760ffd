#pragma once
// The on-screen joystick of the phone controls: a press in its drag area (its own rectangle, which needs a
// raycast-target graphic) and each drag step report the pointer's offset from the background's centre as a 2D
// vector (each component -1..1, length at most 1, zero inside the dead zone); a release reports zero. The handle
// (anchored at the background's centre) follows the vector.
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Joystick : public UIBehaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
public:
    /// The axes the joystick reports.
    enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

    Joystick() = default;
    Joystick(const Joystick& other);
    ~Joystick() override;

    ///@name Parts
    /// The ring the vector is measured in (the joystick's own rectangle unless set).
    RectTransform* GetBackground() const;
    void SetBackground(RectTransform* background);
    /// The knob that follows the vector.
    RectTransform* GetHandle() const;
    void SetHandle(RectTransform* handle);

    ///@name Settings
    /// How far the handle travels, as a fraction of the ring's radius.
    float GetHandleRange() const { return handleRange_; }
    void SetHandleRange(float range) { handleRange_ = range < 0 ? 0 : range; }
    /// Vectors shorter than this read as zero.
    float GetDeadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone) { deadZone_ = deadZone < 0 ? 0 : deadZone; }
    /// The axes reported (the other one reads zero).
    AxisOptions GetAxisOptions() const { return axisOptions_; }
    void SetAxisOptions(AxisOptions options) { axisOptions_ = options; }
    /// The ring moves to where the press begins and back on release.
    bool GetFloating() const { return floating_; }
    void SetFloating(bool value) { floating_ = value; }

    ///@name Value
    Vector2 GetDirection() const { return input_; }
    /// The vector's x.
    float GetHorizontal() const { return input_.x; }
    /// The vector's y.
    float GetVertical() const { return input_.y; }
    /// Raised on each press and drag step with the vector, and with zero on release.
    UIEvent<Vector2> onValueChanged;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void Report(Vector2 input);

    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
    float handleRange_ = 1;
    float deadZone_ = 0;
    AxisOptions axisOptions_ = AxisOptions::Both;
    bool floating_ = false;
    Vector2 input_{0, 0};
    Vector2 restPosition_{0, 0};
    bool pressed_ = false;
};

}  // namespace engine
