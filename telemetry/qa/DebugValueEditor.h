#pragma once
// A click-to-edit integer for debug bindings: a click on its object shows the input field, empty and focused;
// submitting a 32-bit integer raises OnValueSubmitted with it. Submitting anything, or leaving the field, hides it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"

namespace game {

class DebugValueEditor : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(DebugValueEditor)

public:
    engine::Event<int> OnValueSubmitted;

    /// The text as a 32-bit integer (optional sign, digits only), or none.
    static std::optional<int> ParseInt(std::string_view text);

    void HandleSubmit(const std::string& text);
    void HandleDeselect(const std::string& text);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void HideField();

    engine::Ref<engine::InputField> _inputField;
};

}  // namespace game
