/*
 * Shows an input field on a click, parses what is submitted and passes a valid number on to
 * listeners. Awake hides the field and attaches the two handlers, a click brings the field back,
 * and both handlers hide it again through one helper. With no field set, Awake attaches nothing
 * and a click does nothing.
 */
#include "telemetry/qa/DebugValueEditor.h"

#include <charconv>

#include "engine/core/GameObject.h"

namespace game {

FW_REGISTER_COMPONENT(DebugValueEditor, FW_FIELD(_inputField))

std::optional<int> DebugValueEditor::ParseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error check refuses numbers out of range, such as 2147483648; the end check refuses text
    // left over after the digits, as in 12a.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void DebugValueEditor::Awake() {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    field->GetGameObject()->SetActive(false);
    field->SetContentType(engine::InputField::ContentType::IntegerNumber);
    field->onSubmit.AddListener(this, &DebugValueEditor::HandleSubmit);
    field->onDeselect.AddListener(this, &DebugValueEditor::HandleDeselect);
}

void DebugValueEditor::OnDestroy() {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    // Undoes what Awake attached, so that the field does not call into a destroyed component.
    field->onSubmit.RemoveListener(this, &DebugValueEditor::HandleSubmit);
    field->onDeselect.RemoveListener(this, &DebugValueEditor::HandleDeselect);
}

void DebugValueEditor::OnPointerClick(engine::PointerEventData&) {
    engine::InputField* field = _inputField.Get();
    if (!field) return;
    field->GetGameObject()->SetActive(true);
    field->SetText("");
    field->ActivateInputField();
}

void DebugValueEditor::HandleSubmit(const std::string& text) {
    // Hiding comes first so that refused text hides the field too, and listeners run with it
    // already hidden.
    HideField();
    if (std::optional<int> value = ParseInt(text)) OnValueSubmitted.Invoke(*value);
}

void DebugValueEditor::HandleDeselect(const std::string&) {
    HideField();
}

void DebugValueEditor::HideField() {
    if (engine::InputField* field = _inputField.Get()) field->GetGameObject()->SetActive(false);
}

}  // namespace game
