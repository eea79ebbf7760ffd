#pragma once
// Clips everything under the object to the object's rectangle (drawing and pointers alike). The clip is the
// rectangle's box on the screen, so a rotated mask clips to its bounding box.
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;
    Mask(const Mask& other) = default;
    ~Mask() override;

    /// Whether the graphic on the mask's own object is drawn (it still takes pointers either way).
    bool GetShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
