/*
 * Changes to the fit modes, enabling and rectangle changes only request a layout rebuild; the size
 * itself is written later, through the two SetLayout methods, which share FitAlongAxis. Axis 0 is
 * the width and axis 1 the height.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

ContentSizeFitter::~ContentSizeFitter() = default;

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ == mode) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ == mode) return;
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::FitAlongAxis(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rt = GetRectTransform();
    // An unconstrained axis keeps the size it has, so something else may drive it.
    if (mode == FitMode::Unconstrained || !rt) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    FitAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    FitAlongAxis(1);
}

void ContentSizeFitter::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkControllerDirty(GetRectTransform());
}

void ContentSizeFitter::OnEnable() {
    SetDirty();
}

void ContentSizeFitter::OnDisable() {
    // Does not go through SetDirty, whose active check could drop the request while the component
    // is being disabled. Without a UI system no rebuild is asked for.
    if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
    SetDirty();
}

}  // namespace engine
