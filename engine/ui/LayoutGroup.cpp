/*
 * Shared base for groups that place child rectangles. In a layout pass
 * CalculateLayoutInputHorizontal takes a snapshot of the children, derived groups store their
 * totals through SetLayoutInputForAxis, and then position children with GetStartOffset and the
 * SetChildAlongAxis helpers. Between passes CheckChildren compares the snapshot with the current
 * children and marks the group when they differ. Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : UIBehaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::SetPadding(RectOffset padding) {
    SetProperty(padding_, padding);
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    SetProperty(childAlignment_, alignment);
}

std::vector<Ref<RectTransform>> LayoutGroup::CollectChildren() const {
    std::vector<Ref<RectTransform>> out;
    RectTransform* self = GetRectTransform();
    if (!self) return out;
    for (Transform* t : self->GetChildren()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt || !rt->GetGameObject()->IsActiveInHierarchy()) continue;
        bool ignore = false;
        // One enabled ignorer that says yes is enough to leave the child out; a disabled one has
        // no say.
        for (Component* c : rt->GetGameObject()->GetComponents())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c); ig && c->IsActiveAndEnabled() && ig->GetIgnoreLayout())
                ignore = true;
        if (!ignore) out.emplace_back(rt);
    }
    return out;
}

// The only place that fills children_. A group that overrides this must call it before using
// GetRectChildren, or it works with the former list.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_ = CollectChildren();
}

std::vector<RectTransform*> LayoutGroup::GetRectChildren() const {
    std::vector<RectTransform*> out;
    // A child destroyed since the snapshot is skipped, so the result can be shorter than
    // children_.
    for (auto& ref : children_)
        if (RectTransform* rt = ref.Get()) out.push_back(rt);
    return out;
}

void LayoutGroup::CheckChildren() {
    const auto now = CollectChildren();
    if (now.size() == children_.size()) {
        bool same = true;
        // Compared position by position, so a mere change of order also marks the layout. The
        // snapshot itself is left for the next pass to renew.
        for (size_t i = 0; i < now.size() && same; ++i)
            same = now[i].GetObjectId() == children_[i].GetObjectId();
        if (same) return;
    }
    SetDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::RectSize(int axis) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return 0;
    const Rect r = rt->GetRect();
    return axis == 0 ? r.width : r.height;
}

// Reads the alignment as a 3 by 3 grid stored row by row: the remainder is the column, the
// quotient the row. Value 5 gives 2 * 0.5 = 1 across and 1 * 0.5 = 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    if (axis == 0) return float(int(childAlignment_) % 3) * 0.5f;
    return float(int(childAlignment_) / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Width 200, left padding 10, total padding 20 and content 100 leave a surplus of 80; centred,
    // the content starts at 10 + 40 = 50. Content that is too large makes the surplus negative,
    // and the start moves back past the padding unless the alignment is 0.
    const float surplus = RectSize(axis) - requiredSpace;
    return float(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
    child.SetAnchorMin(Vector2(0, 1));
    child.SetAnchorMax(Vector2(0, 1));
    Vector2 sizeDelta = child.GetSizeDelta();
    sizeDelta[axis] = size;
    child.SetSizeDelta(sizeDelta);
    Vector2 anchored = child.GetAnchoredPosition();
    const float pivot = child.GetPivot()[axis];
    // Converts an edge position to a pivot position. With pos 10, size 40, pivot 0.5 and scale 1,
    // x is 30 and y is -30: pos runs down from the top while y points up.
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) {
    child.SetAnchorMin(Vector2(0, 1));
    child.SetAnchorMax(Vector2(0, 1));
    Vector2 anchored = child.GetAnchoredPosition();
    const float size = child.GetSizeDelta()[axis];
    const float pivot = child.GetPivot()[axis];
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkControllerDirty(GetRectTransform());
}

void LayoutGroup::OnEnable() {
    SetDirty();
}

void LayoutGroup::OnDisable() {
    children_.clear();
    // By now the group may be inactive, and SetDirty would then do nothing, so a group above is
    // told directly.
    if (UISystem::Find()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // Only the top-most group of a branch: inner groups get their size from the layout itself.
    GameObject* parent = GetGameObject()->ParentObject();
    bool parentIsGroup = false;
    if (parent)
        for (Component* c : parent->GetComponents())
            if (dynamic_cast<ILayoutGroup*>(c)) parentIsGroup = true;
    if (!parentIsGroup) SetDirty();
}

}  // namespace engine
