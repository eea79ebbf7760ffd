/*
 * Edits one string and mirrors it to a label and a placeholder. Focus comes in two steps: a click,
 * selection or submit event just sets a flag, and LateUpdate turns that into focus and saves the
 * text that Cancel restores. While focused, OnUpdateSelected passes on typed characters and keys.
 * Typed characters are filtered one by one by Accepts, whereas SetText applies just the character
 * limit. Submit, Cancel, deselection and disabling all end in DeactivateInputField, whose focus
 * check keeps onEndEdit to once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

// Focus, the pending activation and the saved text are left at their defaults, so a copy never
// starts in the middle of an edit.
InputField::InputField(const InputField& other)
    : Selectable(other),
      text_(other.text_),
      contentType_(other.contentType_),
      characterLimit_(other.characterLimit_),
      readOnly_(other.readOnly_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_) {}

InputField::~InputField() = default;

Text* InputField::GetTextComponent() const {
    return textComponent_.Get();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

Graphic* InputField::GetPlaceholder() const {
    return placeholder_.Get();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetTextWithoutNotify(std::string text) {
    // The limit counts code points, not bytes, so a cut can't split a UTF-8 sequence.
    if (characterLimit_ > 0) {
        std::u32string chars = RichText::DecodeUtf8(text);
        if (int(chars.size()) > characterLimit_) text = RichText::EncodeUtf8(chars.substr(0, size_t(characterLimit_)));
    }
    text_ = std::move(text);
    UpdateLabel();
}

void InputField::SetText(std::string text) {
    const std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut: with a limit of 2, setting "123" over "12" raises nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        // Typed markup must show as plain characters.
        label->SetSupportRichText(false);
        label->SetText(text_);
    }
    if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

bool InputField::Accepts(char32_t c) const {
    // Control characters are refused for every content type; Backspace, Return and Escape are
    // handled as keys instead.
    if (c < 0x20 || c == 0x7f) return false;
    const bool digit = c >= U'0' && c <= U'9';
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            // The caret stays at the end, so a minus only starts an empty field.
            return digit || (c == U'-' && text_.empty());
        case ContentType::DecimalNumber:
            if (digit) return true;
            if (c == U'-') return text_.empty();
            // One separator in total, so "1.5" takes neither another point nor a comma.
            if (c == U'.' || c == U',')
                return text_.find('.') == std::string::npos && text_.find(',') == std::string::npos;
            return false;
        case ContentType::Alphanumeric:
            return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

void InputField::TypeText(std::string_view text) {
    if (!focused_ || readOnly_) return;
    std::u32string chars = RichText::DecodeUtf8(text_);
    bool changed = false;
    for (char32_t c : RichText::DecodeUtf8(text)) {
        if (characterLimit_ > 0 && int(chars.size()) >= characterLimit_) break;
        if (!Accepts(c)) continue;
        chars.push_back(c);
        // Accepts reads text_, so it must be current before the next character: "--5" in an empty
        // integer field gives "-5". The event is still raised once for the whole call.
        text_ = RichText::EncodeUtf8(chars);
        changed = true;
    }
    if (!changed) return;
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (!focused_ || readOnly_ || text_.empty()) return;
    std::u32string chars = RichText::DecodeUtf8(text_);
    chars.pop_back();
    SetText(RichText::EncodeUtf8(chars));
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return;
    activateNextUpdate_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that ends the edit again returns at the check above.
    focused_ = false;
    activateNextUpdate_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Submit() {
    if (!focused_) return;
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::Cancel() {
    if (!focused_) return;
    // Goes back through SetText, so listeners of onValueChanged hear of the restored text.
    SetText(originalText_);
    DeactivateInputField();
}

void InputField::LateUpdate() {
    if (!activateNextUpdate_) return;
    activateNextUpdate_ = false;
    // Checked again because the field may have been disabled since the request.
    if (focused_ || !IsActive() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current(); es && es->GetCurrentSelectedGameObject() != GetGameObject())
        es->SetSelectedGameObject(GetGameObject());
    focused_ = true;
    originalText_ = text_;
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    onSelect.Invoke(text_);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    // Ends the edit first, so onEndEdit comes before onDeselect.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
    onDeselect.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (IsActive() && IsInteractable() && !focused_) activateNextUpdate_ = true;
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) return;
    InputSystem& input = Input::System();
    // Characters come before the keys, so those arriving in the same frame as Return are part of
    // the submitted text.
    if (!input.InputString().empty()) TypeText(input.InputString());
    if (input.GetKeyDown(KeyCode::Backspace)) Backspace();
    if (input.GetKeyDown(KeyCode::Return))
        Submit();
    else if (input.GetKeyDown(KeyCode::Escape))
        Cancel();
    eventData.Use();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

}  // namespace engine
