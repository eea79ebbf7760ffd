#pragma once
// The parts of automatic layout: elements report their sizes, controllers set sizes and positions, and the
// rebuild runs them (see LayoutRebuilder).
namespace engine {

/// Something with a minimum, preferred and flexible size (images, texts, layout groups, layout elements).
/// A negative value means "no opinion"; the element with the highest priority that has one decides.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// Works out the horizontal sizes (children are done before their parents).
    virtual void CalculateLayoutInputHorizontal() = 0;
    /// Works out the vertical sizes, after every horizontal size is set.
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float GetMinWidth() const = 0;
    virtual float GetPreferredWidth() const = 0;
    virtual float GetFlexibleWidth() const = 0;
    virtual float GetMinHeight() const = 0;
    virtual float GetPreferredHeight() const = 0;
    virtual float GetFlexibleHeight() const = 0;
    /// Higher priorities win over lower ones.
    virtual int GetLayoutPriority() const = 0;
};

/// Sets rectangles: its own (a self controller) or its children's (a layout group).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    /// Sets horizontal sizes and positions (parents before their children).
    virtual void SetLayoutHorizontal() = 0;
    /// Sets vertical sizes and positions, after every horizontal one.
    virtual void SetLayoutVertical() = 0;
};

/// A controller of its children's rectangles.
class ILayoutGroup : public ILayoutController {};

/// A controller of its own rectangle (runs before the groups on the same object).
class ILayoutSelfController : public ILayoutController {};

/// An element that may ask layout groups to leave it alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    /// True when layout groups must not place this element.
    virtual bool GetIgnoreLayout() const = 0;
};

}  // namespace engine
