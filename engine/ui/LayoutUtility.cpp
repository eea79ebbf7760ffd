/*
 * Answers what size an object wants along an axis by asking its enabled layout elements. The
 * public size queries share GetLayoutProperty, which settles disagreements by priority and then by
 * the larger value. Sizes come from the elements' getters as they stand; nothing here triggers a
 * calculation, so results are as fresh as the last layout pass or setter.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    if (!rect || !rect->GetGameObject()) return 0;
    float value = defaultValue;
    // Starts below ordinary priorities, so the first opinion replaces defaultValue even when it is
    // smaller.
    int maxPriority = INT_MIN;
    for (Component* c : rect->GetGameObject()->GetComponents()) {
        auto* element = dynamic_cast<ILayoutElement*>(c);
        if (!element || !c->IsActiveAndEnabled() || c->IsDestroyRequested()) continue;
        const int priority = element->GetLayoutPriority();
        if (priority < maxPriority) continue;
        const float prop = property(*element);
        // Skipped before maxPriority is raised, so an element without an opinion does not silence
        // lower ones: -1 at priority 1 and 100 at priority 0 give 100.
        if (prop < 0) continue;  // no opinion
        if (priority > maxPriority) {
            // Equal priorities: the larger size wins, so 40 and 60 give 60 in either order.
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0);
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0);
}

// Never less than the minimum: a minimum of 50 with a preferred size of 30 gives 50. The two are
// resolved separately, so they may come from different elements.
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return std::max(GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.GetMinWidth(); }, 0),
                        GetLayoutProperty(
                            rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }, 0));
    return std::max(GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.GetMinHeight(); }, 0),
                    GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return GetLayoutProperty(
            rect, [](const ILayoutElement& e) { return e.GetFlexibleWidth(); }, 0);
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.GetFlexibleHeight(); }, 0);
}

}  // namespace engine
