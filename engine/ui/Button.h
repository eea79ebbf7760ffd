#pragma once
// A control that raises onClick when clicked (or submitted with Return while selected), if interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    Button(const Button& other) = default;
    ~Button() override;

    /// Raised on each click of an active, interactable button.
    UIEvent<> onClick;

    /// Clicks the button in code (nothing when inactive or not interactable).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine
