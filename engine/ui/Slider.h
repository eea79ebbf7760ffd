#pragma once
// A value between a minimum and a maximum set by dragging along the slider: the fill rectangle stretches to the
// value (or a filled image's fill amount follows it) and the handle sits at it.
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)

public:
    /// Which way the value grows.
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() = default;
    Slider(const Slider& other);
    ~Slider() override;

    ///@name Value
    float GetValue() const;
    /// Sets the value (clamped, rounded with whole numbers) and raises onValueChanged when it changed.
    void SetValue(float value) { Set(value, true); }
    /// The same without raising anything.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value at the start.
    float GetMinValue() const { return minValue_; }
    void SetMinValue(float value);
    /// The value at the end.
    float GetMaxValue() const { return maxValue_; }
    void SetMaxValue(float value);
    /// Values are rounded to whole numbers.
    bool GetWholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    /// The value as a fraction 0..1 of the range.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float value);
    /// Raised with the new value.
    UIEvent<float> onValueChanged;

    ///@name Parts
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    /// Stretched from the start to the value inside its parent.
    RectTransform* GetFillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* rect);
    /// Placed at the value inside its parent.
    RectTransform* GetHandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

private:
    int Axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    RectTransform* ClickRect() const;

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Vector2 offset_{0, 0};
};

}  // namespace engine
