/*
 * Finds the root of a changed layout, queues it with the UI system, and runs the passes over it.
 * MarkLayoutForRebuild climbs to the root and queues it; Rebuild later walks the branch with
 * Calculate and Control, once per axis. The vertical sizes are calculated after the horizontal
 * rectangles are set, so they can depend on final widths. The walks hold Ref copies of components
 * and children, because the calls they make may destroy objects.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Returns a snapshot, so the caller's loop does not run over the live component list while layout
// code changes it. Components awaiting destruction are left out.
template <class I>
std::vector<Ref<Component>> EnabledOf(const RectTransform& rect) {
    std::vector<Ref<Component>> out;
    for (Component* c : rect.GetGameObject()->GetComponents())
        if (dynamic_cast<I*>(c) && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) out.emplace_back(c);
    return out;
}

template <class I>
bool HasEnabled(const RectTransform& rect) {
    for (Component* c : rect.GetGameObject()->GetComponents())
        if (dynamic_cast<I*>(c) && c->IsActiveAndEnabled() && !c->IsDestroyRequested()) return true;
    return false;
}

// Unlike HasEnabled, this counts disabled components too, so Calculate still goes down through an
// object whose group is switched off.
template <class I>
bool HasAny(const RectTransform& rect) {
    for (Component* c : rect.GetGameObject()->GetComponents())
        if (dynamic_cast<I*>(c) && !c->IsDestroyRequested()) return true;
    return false;
}

std::vector<Ref<RectTransform>> RectChildren(const RectTransform& rect) {
    std::vector<Ref<RectTransform>> out;
    for (Transform* child : rect.GetChildren())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) out.emplace_back(rt);
    return out;
}

// Sizes are worked out from the leaves up: a parent's size depends on its children's.
template <class F>
void Calculate(RectTransform* rect, F action) {
    if (!rect) return;
    auto elements = EnabledOf<ILayoutElement>(*rect);
    // Without elements or a group here, the branch below has its own layout roots.
    if (elements.empty() && !HasAny<ILayoutGroup>(*rect)) return;
    // Children finish first, so a group on this object can read their new sizes.
    for (auto& child : RectChildren(*rect))
        Calculate(child.Get(), action);
    for (auto& ref : elements)
        if (Component* c = ref.Get()) action(*dynamic_cast<ILayoutElement*>(c));
}

// Rectangles are set from the root down: a child's size depends on its parent's. Self controllers go first.
template <class F>
void Control(RectTransform* rect, F action) {
    if (!rect) return;
    auto controllers = EnabledOf<ILayoutController>(*rect);
    // The walk down ends at an object without an enabled controller, even if there are controllers
    // below it.
    if (controllers.empty()) return;
    for (auto& ref : controllers)
        if (Component* c = ref.Get(); c && dynamic_cast<ILayoutSelfController*>(c))
            action(*dynamic_cast<ILayoutController*>(c));
    // The groups run after the self controllers, so they place children inside a rectangle that
    // already has its new size.
    for (auto& ref : controllers)
        if (Component* c = ref.Get(); c && !dynamic_cast<ILayoutSelfController*>(c))
            action(*dynamic_cast<ILayoutController*>(c));
    for (auto& child : RectChildren(*rect))
        Control(child.Get(), action);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // Any pass may destroy the root; the reference is tested before each further pass uses it.
    Ref<RectTransform> keep(&root);
    Calculate(&root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    if (!keep) return;
    Control(&root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    if (!keep) return;
    Calculate(&root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    if (!keep) return;
    Control(&root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot || !layoutRoot->GetGameObject()) return;
    Rebuild(*layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->GetGameObject()) return;
    // Walk up while the parents are layout groups: the top-most one lays out the whole branch.
    RectTransform* root = rect;
    for (auto* parent = dynamic_cast<RectTransform*>(rect->GetParent()); parent;
         parent = dynamic_cast<RectTransform*>(parent->GetParent())) {
        // Stops at the first parent without an enabled group, even if another group sits higher.
        // With groups on A and B in A > B > C, a change in C queues A; with none on B, the climb
        // from C ends at once.
        if (!HasEnabled<ILayoutGroup>(*parent)) break;
        root = parent;
    }
    // No group above and no controller here means there is nothing to lay out.
    if (root == rect && !HasEnabled<ILayoutController>(*root)) return;
    UISystem* ui = UISystem::Find();
    // Without a UI system, one is requested only while an application is current; otherwise the
    // mark is dropped.
    if (!ui && Application::Current()) ui = &UISystem::Get();
    if (ui) ui->QueueLayoutRebuild(root);
}

void LayoutRebuilder::MarkControllerDirty(RectTransform* rect) {
    UISystem* ui = UISystem::Find();
    if (ui && ui->IsRebuildingLayout())
        ui->QueueLayoutRebuildNextFrame(rect);
    else
        MarkLayoutForRebuild(rect);
}

}  // namespace engine
