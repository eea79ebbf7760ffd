#include "framework/ui/NoInternetOverlay.h"

#include <string>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// A child stretched over its parent, then moved in by `inset` reference pixels on every side.
engine::RectTransform* Stretched(const std::string& name, engine::Transform* parent, engine::Vector2 inset = {}) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin(inset);
    rect->SetOffsetMax({-inset.x, -inset.y});
    return rect;
}

// A text centred across the screen at a height (reference pixels above the centre).
engine::Text* Label(const std::string& name, engine::Transform* parent, const char* key, int size, float height) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject(name, parent);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({1600, float(size) * 2.0f});
    rect->SetAnchoredPosition({0, height});
    auto* text = rect->GetGameObject()->AddComponent<engine::Text>();
    text->SetText(engine::Localization::Get(key));
    text->SetFontSize(size);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetColor(engine::Color::white());
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace

void NoInternetOverlay::Build(engine::GameObject& root) {
    engine::OverlayCanvas::Build(root, SORTING_ORDER);

    // The dimming panel takes every pointer, so nothing under it can be pressed.
    engine::RectTransform* panel = Stretched("Panel", root.GetTransform());
    auto* dim = panel->GetGameObject()->AddComponent<engine::Image>();
    dim->SetColor(engine::Color(0.05f, 0.07f, 0.12f, 0.85f));
    dim->SetRaycastTarget(true);

    Label("Title", panel, "no_internet_title", 72, 60);
    Label("Hint", panel, "no_internet_hint", 40, -60);
}

}  // namespace game
