/*
 * Builds UI pieces by creating a child object, placing its rectangle and adding components to it.
 * Cover stretches with its parent, while Box keeps a fixed size around the parent's centre. Label
 * and MakeButton both start from Box, and MakeButton also places a Label inside itself.
 */
#include "sdk/overlay/StandInUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::ui {

engine::RectTransform* Cover(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    // Anchors at opposite corners with zero offsets pin every edge to the parent's, so the
    // rectangle follows when the parent is resized.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 offset) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    // Both anchors sit on the same point, so the size delta is the full size and not a difference
    // from the parent's.
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int fontSize,
                    engine::Vector2 size, engine::Vector2 offset, engine::Color color) {
    engine::RectTransform* rect = Box(name, parent, size, offset);
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // Without this, a label lying over a button could take the pointer before the button's image
    // does.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Vector2 size, engine::Vector2 offset, engine::Color color, engine::Color textColor) {
    engine::RectTransform* rect = Box(name, parent, size, offset);
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The label gets the button's own size and no offset, so its centred text is centred on the
    // button.
    Label("Label", rect, text, 44, size, {0, 0}, textColor);
    return button;
}

}  // namespace sdk::ui
