#pragma once
// The shared arithmetic of the horizontal and vertical layout groups: children in a row (or column) with
// spacing, each sized between its minimum and preferred size by how much room there is, and the room left over
// shared by flexible size (or handed out equally with force-expand).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;
    ~HorizontalOrVerticalLayoutGroup() override;

    ///@name Settings
    /// Gap between neighbouring children.
    float GetSpacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    /// Children take a flexible size of at least 1 (share the leftover room).
    bool GetChildForceExpandWidth() const { return forceExpandWidth_; }
    void SetChildForceExpandWidth(bool value) { SetProperty(forceExpandWidth_, value); }
    /// The same across.
    bool GetChildForceExpandHeight() const { return forceExpandHeight_; }
    void SetChildForceExpandHeight(bool value) { SetProperty(forceExpandHeight_, value); }
    /// The group sets the children's sizes (else only their positions, keeping their size deltas).
    bool GetChildControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool value) { SetProperty(controlWidth_, value); }
    /// The same for heights.
    bool GetChildControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool value) { SetProperty(controlHeight_, value); }
    /// Children's local scale counts in their size.
    bool GetChildScaleWidth() const { return scaleWidth_; }
    void SetChildScaleWidth(bool value) { SetProperty(scaleWidth_, value); }
    /// The same for heights.
    bool GetChildScaleHeight() const { return scaleHeight_; }
    void SetChildScaleHeight(bool value) { SetProperty(scaleHeight_, value); }
    /// Lays the children out last to first.
    bool GetReverseArrangement() const { return reverseArrangement_; }
    void SetReverseArrangement(bool value) { SetProperty(reverseArrangement_, value); }

protected:
    /// Works out the totals along `axis` for a row (`isVertical` false) or a column.
    void CalcAlongAxis(int axis, bool isVertical);
    /// Sets the children's sizes and positions along `axis`.
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool forceExpandWidth_ = true;
    bool forceExpandHeight_ = true;
    bool controlWidth_ = true;
    bool controlHeight_ = true;
    bool scaleWidth_ = false;
    bool scaleHeight_ = false;
    bool reverseArrangement_ = false;
};

}  // namespace engine
