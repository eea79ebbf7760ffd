#pragma once
// Sizes its own rectangle to the minimum or preferred size of the layout elements on its object (a text, a
// layout group), on each axis it is asked to.
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    /// What an axis is sized to.
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;
    ~ContentSizeFitter() override;

    ///@name Settings
    FitMode GetHorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    /// What the height is sized to.
    FitMode GetVerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    /// Marks the layout for a rebuild (only while active).
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void FitAlongAxis(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
