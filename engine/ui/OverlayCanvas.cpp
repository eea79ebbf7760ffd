/*
 * Turns an object into the root of a screen overlay whose contents scale with the screen. The
 * components are added without looking for existing ones, so the root should not have them yet.
 */
#include "engine/ui/OverlayCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void OverlayCanvas::Build(GameObject& root, int sortingOrder) {
    RectTransform::Ensure(root);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1920, 1080});
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Halfway between the two matches, so width and height weigh equally in the scale.
    scaler->SetMatchWidthOrHeight(0.5f);
    root.AddComponent<GraphicRaycaster>();
}

}  // namespace engine
