#pragma once
// A one-line text field: clicking (or ActivateInputField) selects it and lets it take typed keys; Return submits
// (onSubmit, then onEndEdit), Escape gives up the edit (the text goes back, then onEndEdit), and leaving it
// (another press, deselection) ends the edit. The content type limits what can be typed (an integer field takes
// digits and a leading minus).
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
public:
    /// What the field accepts.
    enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3 };

    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    ///@name Text
    const std::string& GetText() const { return text_; }
    /// Replaces the text (cut to the character limit) and raises onValueChanged when it changed.
    void SetText(std::string text);
    /// The same without raising anything.
    void SetTextWithoutNotify(std::string text);
    /// What may be typed.
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    /// Most characters the text may have (0: no limit).
    int GetCharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    /// Typing changes nothing while set.
    bool GetReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }

    ///@name Parts
    /// The label showing the text.
    Text* GetTextComponent() const;
    void SetTextComponent(Text* text);
    /// Shown while the text is empty.
    Graphic* GetPlaceholder() const;
    void SetPlaceholder(Graphic* placeholder);

    ///@name Editing
    /// True while the field takes keys.
    bool IsFocused() const { return focused_; }
    /// Selects the field and lets it take keys from the next frame's late update.
    void ActivateInputField();
    /// Stops taking keys and raises onEndEdit.
    void DeactivateInputField();
    /// Types characters as a player would (each checked against the content type); only while focused.
    void TypeText(std::string_view text);
    /// Removes the last character, as Backspace does.
    void Backspace();
    /// Submits as Return does.
    void Submit();

    ///@name Events (each with the text)
    UIEvent<const std::string&> onValueChanged;
    /// Editing ended (Return, Escape, leaving the field).
    UIEvent<const std::string&> onEndEdit;
    /// Return was pressed while editing (before onEndEdit).
    UIEvent<const std::string&> onSubmit;
    /// The field became the selection.
    UIEvent<const std::string&> onSelect;
    /// The field stopped being the selection.
    UIEvent<const std::string&> onDeselect;

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Accepts(char32_t c) const;
    void UpdateLabel();
    void Cancel();

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    bool activateNextUpdate_ = false;
    std::string originalText_;
};

}  // namespace engine
