#pragma once
// An on/off control: a click (or submit) flips it and raises onValueChanged; its graphic (a check mark) shows
// while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    /// How the check mark appears.
    enum class ToggleTransition { None = 0, Fade = 1 };

    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    ///@name Value
    bool GetIsOn() const { return isOn_; }
    /// Sets the value and raises onValueChanged when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    /// Sets the value without raising anything.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    /// Raised with the new value.
    UIEvent<bool> onValueChanged;

    ///@name Look
    /// The graphic shown while on.
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    /// How the check mark appears and goes.
    ToggleTransition GetToggleTransition() const { return toggleTransition_; }
    void SetToggleTransition(ToggleTransition transition) { toggleTransition_ = transition; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(bool value, bool notify);
    void InternalToggle();
    void PlayEffect(bool instant);

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    ToggleTransition toggleTransition_ = ToggleTransition::Fade;
};

}  // namespace engine
