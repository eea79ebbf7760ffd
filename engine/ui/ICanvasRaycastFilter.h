#pragma once
// A component that can stop a UI raycast from hitting the graphics at or under its object (canvas groups, masks).
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    /// False when a pointer at `screenPoint` must not hit graphics here; `eventCamera` is null for overlays.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
