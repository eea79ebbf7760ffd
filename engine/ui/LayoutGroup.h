#pragma once
// Base of the layout groups: places the object's active rectangle children (those that do not ignore layout)
// inside its rectangle less the padding, aligned by `childAlignment`, and reports the size they need.
//
// A group marks itself for a rebuild when enabled or disabled, when a setting changes, when its children change
// (checked by the canvas update every frame) and, as the top-most group of a branch, when its rectangle changes.
#include <vector>

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    ///@name Settings
    RectOffset GetPadding() const { return padding_; }
    void SetPadding(RectOffset padding);
    /// Where the children sit when they leave room.
    TextAnchor GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    ///@name Layout element: the size the children need
    void CalculateLayoutInputHorizontal() override;
    float GetMinWidth() const override { return totalMin_[0]; }
    float GetPreferredWidth() const override { return totalPreferred_[0]; }
    float GetFlexibleWidth() const override { return totalFlexible_[0]; }
    float GetMinHeight() const override { return totalMin_[1]; }
    float GetPreferredHeight() const override { return totalPreferred_[1]; }
    float GetFlexibleHeight() const override { return totalFlexible_[1]; }
    int GetLayoutPriority() const override { return 0; }

    /// The children placed by the last layout.
    std::vector<RectTransform*> GetRectChildren() const;
    /// Marks the layout for a rebuild when the children differ from those of the last layout (the canvas
    /// update calls it every frame).
    void CheckChildren();
    /// Marks the group's layout for a rebuild (only while active).
    void SetDirty();

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    ///@name For the groups
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    /// Where content of `requiredSpaceWithoutPadding` starts along `axis` (from the left or top).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// 0, 0.5 or 1 along `axis` from the child alignment.
    float GetAlignmentOnAxis(int axis) const;
    /// Puts `child` at `pos` from the left or top edge with size `size` (scaled by `scaleFactor` for the
    /// position), anchored to the top left.
    static void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scaleFactor);
    /// The same keeping the child's size.
    static void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
        SetChildAlongAxisWithScale(child, axis, pos, size, 1.0f);
    }
    /// The group's rectangle size along `axis`.
    float RectSize(int axis) const;
    /// Sets a value and marks the layout when it changed.
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    std::vector<Ref<RectTransform>> CollectChildren() const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<Ref<RectTransform>> children_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
