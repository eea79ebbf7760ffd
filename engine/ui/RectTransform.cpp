/*
 * Keeps the layout values and the plain transform's local position in step. Setters first call
 * Absorb, which takes in any move made through the plain transform, then change their value and
 * call Apply, which writes the local position, reports a changed rectangle and, when deep, goes on
 * to the children. Absorb has to come before a change of anchors or pivot, because it works out
 * the anchored position from the values that were in force when the move was made.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

Vector2 XY(const Vector3& v) {
    return {v.x, v.y};
}

bool Same(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

// Reading the other's anchored position absorbs any pending move there. Its local position counts
// as already applied, so the copy keeps the anchored position under a new parent instead of
// deriving a new one. Listeners and the notified rectangle are not copied.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      anchoredPosition_(other.GetAnchoredPosition()),
      sizeDelta_(other.sizeDelta_),
      pivot_(other.pivot_),
      appliedLocal_(XY(other.GetLocalPosition())),
      applied_(true) {}

RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Ensure(GameObject& object) {
    if (auto* rt = dynamic_cast<RectTransform*>(object.GetTransform())) return rt;
    auto* rt = ObjectStore::Create<RectTransform>();
    object.ReplaceTransform(rt, ComponentTypeOf<RectTransform>());
    // Nothing has been applied yet, so this derives the anchored position from the current local
    // position and the object stays where it is.
    rt->Apply(false);
    return rt;
}

RectTransform* RectTransform::CreateObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    RectTransform* rt = Ensure(*go);
    if (parent) {
        rt->SetParent(parent, false);
        // Ensure laid the object out before it had this parent; this pass places it by the
        // parent's rectangle.
        rt->Apply(true);
    }
    return rt;
}

Rect RectTransform::GetParentRect() const {
    if (auto* parent = dynamic_cast<const RectTransform*>(GetParent())) return parent->GetRect();
    return Rect();
}

// In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give a width of 180, and a pivot
// of 0.5 puts the left edge at -90.
Rect RectTransform::GetRect() const {
    const Rect parent = GetParentRect();
    const Vector2 size(sizeDelta_.x + (anchorMax_.x - anchorMin_.x) * parent.width,
                       sizeDelta_.y + (anchorMax_.y - anchorMin_.y) * parent.height);
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// For a parent from x = -100 with width 200, anchors 0.25 and 0.75 and pivot 0 pick the fraction
// 0.25, which is x = -50.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // The point between the anchors that the pivot picks, in the parent's space.
    return {parent.x + parent.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            parent.y + parent.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

// Const because getters need it too, hence the mutable members. A change of the parent's rectangle
// alone is no move: the anchored position stays and the next Apply shifts the object.
void RectTransform::Absorb() const {
    const Vector2 local = XY(GetLocalPosition());
    if (applied_ && Same(local, appliedLocal_)) return;
    // Moved through the plain transform (or never laid out): the anchored position follows the move.
    anchoredPosition_ = local - AnchorReference(GetParentRect());
    appliedLocal_ = local;
    applied_ = true;
}

void RectTransform::Apply(bool deep) {
    Absorb();
    const Vector2 want = AnchorReference(GetParentRect()) + anchoredPosition_;
    const Vector3 local = GetLocalPosition();
    if (local.x != want.x || local.y != want.y) SetLocalPosition(Vector3(want.x, want.y, local.z));
    appliedLocal_ = want;
    NotifyIfChanged();
    if (!deep) return;
    // Collected as refs first, since callbacks run while one child is laid out may destroy another
    // or change the child list.
    std::vector<Ref<RectTransform>> children;
    for (Transform* child : GetChildren())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) children.emplace_back(rt);
    for (auto& child : children)
        if (RectTransform* rt = child.Get()) rt->Apply(true);
}

void RectTransform::NotifyIfChanged() {
    GameObject* go = GetGameObject();
    // Returns before recording anything, so a size change made while inactive is still reported by
    // the first Apply after activation.
    if (!go || !go->IsActiveInHierarchy() || IsBeingDestroyed()) return;
    const Rect rect = GetRect();
    if (notified_ && rect == notifiedRect_) return;
    const bool first = !notified_;
    // Recorded before the callbacks run, so a handler that lays this object out again does not
    // report the same rectangle twice.
    notified_ = true;
    notifiedRect_ = rect;
    if (first) return;  // the first look is the starting size, not a change
    onDimensionsChanged.Invoke();
    std::vector<Ref<Component>> components(go->GetComponents().begin(), go->GetComponents().end());
    for (auto& ref : components) {
        auto* ui = dynamic_cast<UIBehaviour*>(ref.Get());
        if (!ui || !ui->IsActiveAndEnabled()) continue;
        // An exception from one component is logged and the remaining ones still hear of the
        // change.
        try {
            ui->OnRectTransformDimensionsChange();
        } catch (const std::exception& e) {
            Debug::LogException(e, ui);
        }
    }
}

void RectTransform::ForceUpdateRectTransforms() {
    Apply(true);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Absorb();
    if (Same(value, anchorMin_)) return;
    anchorMin_ = value;
    Apply(true);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Absorb();
    if (Same(value, anchorMax_)) return;
    anchorMax_ = value;
    Apply(true);
}

Vector2 RectTransform::GetAnchoredPosition() const {
    Absorb();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Absorb();
    anchoredPosition_ = value;
    // The rectangle's size does not depend on its position, so the children need no new layout and
    // simply move along.
    Apply(false);
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
    Vector2 a = GetAnchoredPosition();
    return Vector3(a.x, a.y, GetLocalPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    SetAnchoredPosition(Vector2(value.x, value.y));
    Vector3 local = GetLocalPosition();
    if (local.z != value.z) SetLocalPosition(Vector3(local.x, local.y, value.z));
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Absorb();
    if (Same(value, sizeDelta_)) return;
    sizeDelta_ = value;
    Apply(true);
}

void RectTransform::SetPivot(Vector2 value) {
    Absorb();
    if (Same(value, pivot_)) return;
    pivot_ = value;
    Apply(true);
}

Vector2 RectTransform::GetOffsetMin() const {
    return GetAnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and anchored
// position 0, changing the offset from -50 to -30 gives size 80 and position 10, so the far edge
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Absorb();
    const Vector2 offset = value - (anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    Apply(true);
}

Vector2 RectTransform::GetOffsetMax() const {
    return GetAnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// The mirror case, keeping the lower-left corner: from the same start, changing 50 to 70 gives
// size 120 and position 10, with the near edge still at -50.
void RectTransform::SetOffsetMax(Vector2 value) {
    Absorb();
    const Vector2 offset = value - (anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Apply(true);
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = GetRect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    // Lay out first, so a re-parenting since the last frame is seen.
    const_cast<RectTransform*>(this)->Apply(false);
    GetLocalCorners(corners);
    const Matrix4x4& m = GetLocalToWorldMatrix();
    for (Vector3& c : corners)
        c = m.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Absorb();
    const int i = int(axis);
    const Rect parent = GetParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    Vector2 delta = sizeDelta_;
    // Takes off what the anchors already span: size 150 in a parent of 200 with anchors 0 and 1
    // needs a delta of -50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Absorb();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // The pivot's distance from the edge, negative when measured back from the top or right. Inset
    // 10, size 100 and pivot 0.5 give 60 from the left edge or -60 from the right.
    anchoredPosition_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    Apply(true);
}

}  // namespace engine
