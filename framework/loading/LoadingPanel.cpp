/*
 * Assembles the loading screen from plain coloured images, so it needs no scene or template file.
 * The canvas and the manager sit on the root object, while the canvas group and everything visible
 * sit on a child panel, which is the part that slides. The root stays inactive until the manager
 * has been given its parts.
 */
#include "framework/loading/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/loading/LoadingScreenManager.h"

namespace game {

namespace {

// Fills the parent's rectangle.
void Stretch(engine::RectTransform& rect) {
    // With the anchors on the parent's corners, the size is the parent's size plus the size delta,
    // so a zero delta matches it exactly.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace

LoadingScreenManager* LoadingPanel::Create(engine::Scene& scene) {
    engine::GameObject* object = engine::GameObject::Create(OBJECT_NAME, scene);
    // Built inactive, so that the manager's creation step finds its parts in place.
    object->SetActive(false);
    engine::RectTransform* root = engine::RectTransform::Ensure(*object);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    // Halfway between 0 and 1, so width and height count equally in the scale.
    scaler->SetMatchWidthOrHeight(0.5f);

    engine::RectTransform* panel = engine::RectTransform::CreateObject("Panel", root);
    Stretch(*panel);
    auto* group = panel->GetGameObject()->AddComponent<engine::CanvasGroup>();
    auto* background = panel->GetGameObject()->AddComponent<engine::Image>();
    background->SetColor(engine::Color(0.33f, 0.72f, 0.96f));  // the sky blue of the worlds

    // A road stripe across the middle, with a bright wheel-sized mark riding on it.
    engine::RectTransform* road = engine::RectTransform::CreateObject("Road", panel);
    // The anchors span the width but meet at half height, so the stripe is as wide as the panel
    // and exactly 160 high.
    road->SetAnchorMin({0, 0.5f});
    road->SetAnchorMax({1, 0.5f});
    road->SetSizeDelta({0, 160});
    road->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.24f, 0.3f));
    engine::RectTransform* wheel = engine::RectTransform::CreateObject("Wheel", road);
    wheel->SetSizeDelta({120, 120});
    wheel->GetGameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(1.0f, 0.8f, 0.2f));

    auto* manager = object->AddComponent<LoadingScreenManager>();
    manager->SetPanel(panel, canvas, group, true);
    // Has to follow SetPanel: waking, the manager reads the panel's position and shows or hides it
    // according to the flag.
    object->SetActive(true);
    return manager;
}

}  // namespace game
