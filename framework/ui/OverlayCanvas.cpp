/*
 * Turns an object into the root of a screen-space UI. Components are added without looking for
 * existing ones, so call it once per object.
 */
#include "framework/ui/OverlayCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace game {

void OverlayCanvas::Build(engine::GameObject& root, int sortingOrder) {
    engine::RectTransform::Ensure(root);
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Halfway between matching the width and matching the height, so neither side of the screen
    // alone decides the scale.
    scaler->SetMatchWidthOrHeight(0.5f);
    root.AddComponent<engine::GraphicRaycaster>();
}

}  // namespace game
