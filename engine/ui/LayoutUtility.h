#pragma once
// Reads the layout sizes of a rectangle from the layout elements on its object: the highest-priority element
// with an opinion decides, and among equal priorities the largest value.
#include <functional>

namespace engine {

class ILayoutElement;
class RectTransform;

class LayoutUtility {
public:
    ///@name Along an axis (0 horizontal, 1 vertical)
    static float GetMinSize(const RectTransform* rect, int axis);
    /// The preferred size, at least the minimum.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    /// The flexible size (0 without one).
    static float GetFlexibleSize(const RectTransform* rect, int axis);

    ///@name By name
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }

    /// One property of the elements, or `defaultValue` when none has a non-negative one.
    static float GetLayoutProperty(const RectTransform* rect,
                                   const std::function<float(const ILayoutElement&)>& property, float defaultValue);
};

}  // namespace engine
