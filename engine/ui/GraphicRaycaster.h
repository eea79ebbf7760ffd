#pragma once
// Lets pointers hit the graphics of the canvas on its object (and of the canvases under it): the graphics that
// are raycast targets, whose rectangle holds the pointer and whose raycast filters (canvas groups, masks) let it
// through, top-most first.
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct UICanvasEntry;

class GraphicRaycaster : public UIBehaviour {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other) = default;
    ~GraphicRaycaster() override;

    /// Graphics turned away from the camera are not hit.
    bool GetIgnoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void SetIgnoreReversedGraphics(bool value) { ignoreReversedGraphics_ = value; }

    /// Adds the hits of one canvas (from the last canvas update) at `screenPoint`, top-most first.
    static void Raycast(const UICanvasEntry& canvas, Vector2 screenPoint, bool ignoreReversedGraphics,
                        std::vector<RaycastResult>& results);

private:
    bool ignoreReversedGraphics_ = true;
};

}  // namespace engine
