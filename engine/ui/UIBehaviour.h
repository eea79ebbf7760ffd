#pragma once
// Base of the UI toolkit's components: gives its object a rectangle transform when created and hears when that
// rectangle changes.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

/// A component of the UI toolkit. Subclasses that override Awake call UIBehaviour::Awake first.
class UIBehaviour : public Component {
    // Gives every UI component the copy hook that re-points its references into a copied hierarchy.
    ENGINE_COMPONENT(UIBehaviour)

public:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) = default;
    ~UIBehaviour() override;

    ///@name State
    /// Enabled and active in the hierarchy.
    bool IsActive() const { return IsActiveAndEnabled(); }
    /// The object's rectangle transform (made on first need).
    RectTransform* GetRectTransform() const;
    /// The nearest enabled canvas at or above the object, or null.
    Canvas* GetCanvas() const;

    ///@name Callbacks
    /// Called after the object's rectangle changed size or pivot (while active and enabled).
    virtual void OnRectTransformDimensionsChange() {}

    void Awake() override;
};

}  // namespace engine
