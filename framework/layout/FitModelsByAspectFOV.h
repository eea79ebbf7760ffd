#pragma once
// Keeps a perspective camera's horizontal view the same on every screen shape: the view the camera has with
// `referenceVerticalFOV` at `referenceAspect` (16:9) is kept across the screen's width, so narrower screens open
// the vertical view (up to `maxVerticalFOV`) and wider ones keep at least `minVerticalFOV`. Applied when enabled
// and again whenever the screen size changes. Model showcases (skins, characters) use it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace game {

class FitModelsByAspectFOV : public engine::Component {
    ENGINE_COMPONENT(FitModelsByAspectFOV)
public:
    void OnEnable() override;
    void Update() override;
    /// Sets the camera's vertical field of view for the screen now (the camera on this object when none is set
    /// or the set one is orthographic; nothing without a perspective camera).
    void ApplyFOV();

    engine::Ref<engine::Camera> targetCamera;
    float referenceVerticalFOV = 22;  ///< degrees
    float referenceAspect = 1.7777778f;
    float minVerticalFOV = 22;
    float maxVerticalFOV = 60;

private:
    int _lastW = 0;
    int _lastH = 0;
};

}  // namespace game
