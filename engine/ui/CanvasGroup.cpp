/*
 * Combines the canvas groups found from an object up through its parents into one alpha, one
 * interactable answer and one raycast answer. The three static queries share ForEachGroup, which
 * picks the groups that count, and each passes a callback that returns false to end the walk
 * early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Calls `f` for each enabled group from `object` up, until one ignores its parents or `f` returns false.
template <class F>
void ForEachGroup(const GameObject* object, F f) {
    for (const GameObject* go = object; go; go = go->ParentObject()) {
        bool stop = false;
        for (Component* c : go->GetComponents()) {
            auto* group = dynamic_cast<CanvasGroup*>(c);
            if (!group || !group->IsEnabled() || c->IsDestroyRequested()) continue;
            if (!f(*group)) return;
            // Stops after this object, not at once, so other groups on the same object still
            // count.
            if (group->GetIgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = Mathf::Clamp01(alpha);
}

float CanvasGroup::GetAlphaInHierarchy(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // An object with no groups keeps the starting 1.
        alpha *= g.alpha_;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        allowed = g.interactable_;
        // The first false ends the walk, so a group higher up can't overwrite it with true.
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsInHierarchy(const GameObject* object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts_;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts_;
}

}  // namespace engine
