/*
 * Builds list rows, labels and buttons as UI rects placed by anchors and offsets, so that they
 * follow the size of their parent. MakeRect does the placing for all three; Row hangs its strip
 * from the list's top edge, while Button pins itself to its parent's right edge and gets its
 * caption from Label.
 */
#include "framework/ui/DevListRows.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game::devlist {

namespace {

// offsetMin places the lower left corner relative to anchorMin, and offsetMax the upper right
// corner relative to anchorMax, so a negative offsetMax pulls that corner inwards.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 offsetMin, engine::Vector2 offsetMax) {
    engine::RectTransform* rt = engine::RectTransform::CreateObject(name, parent);
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return rt;
}

}  // namespace

engine::RectTransform* Row(const std::string& name, engine::RectTransform* list, size_t index, float height) {
    // Y grows upwards, so rows further down have a more negative top. With height 40, row 2 has
    // top -80 and spans -118 to -82; the 2 taken off each edge leave a gap of 4 between rows.
    const float top = -height * float(index);
    engine::RectTransform* row = MakeRect(name, list, {0, 1}, {1, 1}, {0, top - height + 2}, {0, top - 2});
    row->GetGameObject()->AddComponent<engine::Image>()->SetColor(index % 2 ? engine::Color(0.16f, 0.2f, 0.3f, 0.9f)
                                                                            : engine::Color(0.2f, 0.25f, 0.36f, 0.9f));
    return row;
}

engine::Text* Label(engine::Transform* parent, const std::string& text, int fontSize, engine::TextAnchor anchor,
                    float rightInset) {
    engine::RectTransform* rt = MakeRect(LABEL, parent, {0, 0}, {1, 1}, {8, 0}, {-rightInset, 0});
    auto* label = rt->GetGameObject()->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(anchor);
    label->SetColor(engine::Color(1, 1, 1, 1));
    // Keeps the text out of pointer hit tests, so a press on a caption lands on the button's
    // image.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

engine::Button* Button(const std::string& name, engine::Transform* row, float right, float width,
                       const std::string& caption, int fontSize, engine::Color colour) {
    // `right` is an offset from the row's right edge, negative to move inwards: with right -8 and
    // width 100 the button spans -108 to -8.
    engine::RectTransform* rt = MakeRect(name, row, {1, 0}, {1, 1}, {right - width, 4}, {right, -4});
    rt->GetGameObject()->AddComponent<engine::Image>()->SetColor(colour);
    auto* button = rt->GetGameObject()->AddComponent<engine::Button>();
    Label(rt, caption, fontSize, engine::TextAnchor::MiddleCenter);
    return button;
}

}  // namespace game::devlist
