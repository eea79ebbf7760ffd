#pragma once
// One thing a pointer ray hit: a graphic of a canvas, with what orders it against other hits.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

namespace engine {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;    ///< the object of the graphic hit
    Ref<Graphic> graphic;          ///< the graphic hit
    Ref<Camera> camera;            ///< the canvas's event camera (empty for an overlay)
    float distance = 0;            ///< along the ray, world units (0 for an overlay)
    int depth = 0;                 ///< draw order in its canvas (higher is on top)
    int sortingOrder = 0;          ///< its canvas's sorting order
    bool overlay = true;           ///< its canvas is a screen overlay (above every other kind)
    Vector2 screenPosition{0, 0};  ///< the pointer position tested

    /// True when something was hit.
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

}  // namespace engine
