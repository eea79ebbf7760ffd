#pragma once
// Overrides the layout sizes of its object (priority 1, over images and texts), or takes it out of layout groups.
// Negative sizes mean "no opinion".
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement& other) = default;
    ~LayoutElement() override;

    ///@name Settings
    bool GetIgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    /// Sizes of the element (negative: no opinion); the getters are the layout element's.
    void SetMinWidth(float value) { Set(minWidth_, value); }
    void SetMinHeight(float value) { Set(minHeight_, value); }
    void SetPreferredWidth(float value) { Set(preferredWidth_, value); }
    void SetPreferredHeight(float value) { Set(preferredHeight_, value); }
    void SetFlexibleWidth(float value) { Set(flexibleWidth_, value); }
    void SetFlexibleHeight(float value) { Set(flexibleHeight_, value); }
    /// Priority over the other elements on the object (1 by default).
    void SetLayoutPriority(int value);

    ///@name Layout element
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float GetMinWidth() const override { return minWidth_; }
    float GetPreferredWidth() const override { return preferredWidth_; }
    float GetFlexibleWidth() const override { return flexibleWidth_; }
    float GetMinHeight() const override { return minHeight_; }
    float GetPreferredHeight() const override { return preferredHeight_; }
    float GetFlexibleHeight() const override { return flexibleHeight_; }
    int GetLayoutPriority() const override { return layoutPriority_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);
    void SetDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    int layoutPriority_ = 1;
};

}  // namespace engine
