/*
 * Measures and places the children of a row or column, one axis at a time. CalcAlongAxis combines
 * the children's sizes into minimum, preferred and flexible totals and stores them, and
 * SetChildrenAlongAxis weighs those totals against the real size of the rectangle. An axis must
 * therefore be measured before it is placed. Both passes take child sizes from GetChildSizes with
 * the same settings, which keeps the totals in step with the slots handed out.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::~HorizontalOrVerticalLayoutGroup() = default;

// Without size control the size delta serves as both minimum and preferred, so such a child never
// shrinks. Force-expand still applies to it: its slot may grow while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child.GetSizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(&child, axis);
        preferred = LayoutUtility::GetPreferredSize(&child, axis);
        flexible = LayoutUtility::GetFlexibleSize(&child, axis);
    }
    // Raises the value to 1 but keeps a larger one, so a child with flexible size 3 still gets
    // three times the share of a child with 1.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const RectOffset pad = GetPadding();
    const float combinedPadding = float(axis == 0 ? pad.horizontal() : pad.vertical());
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool useScale = axis == 0 ? scaleWidth_ : scaleHeight_;
    const bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;

    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the stacking direction: the height of a row (false ^ true) or
    // the width of a column (true ^ false).
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto children = GetRectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Flexible size is scaled too, because placement multiplies the whole child size, share
        // included, by the scale. The scaled shares then add up to the surplus.
        if (useScale) {
            const float scale = child->GetLocalScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        // Across the stack the largest child decides. Along it sizes add up, each with one gap.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Takes off the gap after the last child: three children with spacing 10 have 20 between them.
    // An empty group has no gap to remove and reports its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child's minimum may exceed its preferred size; placement divides by preferred minus
    // minimum, which must not be negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectOffset pad = GetPadding();
    const float size = RectSize(axis);
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool useScale = axis == 0 ? scaleWidth_ : scaleHeight_;
    const bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);

    auto children = GetRectChildren();
    // Only the placing order is reversed; the totals do not depend on it.
    if (reverseArrangement_) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        const float innerSize = size - float(axis == 0 ? pad.horizontal() : pad.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scale = useScale ? child->GetLocalScale()[axis] : 1.0f;
            // With an inner size of 90 and a preferred size of 40, a child gets 40, or the full 90
            // if it is flexible. The minimum wins over the inner size, so a child can stick out.
            const float requiredSpace = Mathf::Clamp(innerSize, min, flexible > 0 ? size : preferred);
            const float startOffset = GetStartOffset(axis, requiredSpace * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(*child, axis, startOffset, requiredSpace, scale);
            } else {
                const float offsetInCell = (requiredSpace - child->GetSizeDelta()[axis]) * alignment;
                SetChildAlongAxisWithScale(*child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = float(axis == 0 ? pad.left : pad.top);
    float itemFlexibleMultiplier = 0;
    // Surplus goes one of two ways: with no flexible size the whole row shifts by the alignment,
    // otherwise it is split per unit of flexible size. For 500 wide, 340 preferred and flexible 3,
    // each unit gets 160 / 3.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis,
                                 GetTotalPreferredSize(axis) - float(axis == 0 ? pad.horizontal() : pad.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // Says how far children grow from minimum to preferred. Size 200 between totals of 150 and 300
    // gives 1/3; below the minimum it stays 0 and the children overflow. Equal totals would divide
    // by zero, so they keep 0.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));

    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scale = useScale ? child->GetLocalScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scale);
        } else {
            const float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size but plain spacing, as the totals were summed.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
