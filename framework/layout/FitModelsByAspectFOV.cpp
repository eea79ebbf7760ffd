/*
 * Converts the reference vertical angle to a horizontal one and back to a vertical one for the
 * current aspect, on enabling and on each later frame whose screen size differs from the one last
 * noted.
 */
#include "framework/layout/FitModelsByAspectFOV.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"

namespace game {

FW_REGISTER_COMPONENT(FitModelsByAspectFOV, FW_FIELD(targetCamera), FW_FIELD(referenceVerticalFOV),
                      FW_FIELD(referenceAspect), FW_FIELD(minVerticalFOV), FW_FIELD(maxVerticalFOV),
                      FW_METHOD(ApplyFOV))

void FitModelsByAspectFOV::OnEnable() {
    ApplyFOV();
}

void FitModelsByAspectFOV::Update() {
    if (engine::Screen::width() != _lastW || engine::Screen::height() != _lastH) ApplyFOV();
}

void FitModelsByAspectFOV::ApplyFOV() {
    if (!targetCamera || targetCamera->IsOrthographic()) targetCamera = GetComponent<engine::Camera>();
    engine::Camera* camera = targetCamera.Get();
    if (!camera || camera->IsOrthographic()) return;
    // Noted before the size check, so an empty screen is not tried again every frame, but after
    // the camera check, so Update keeps looking for a camera until there is one.
    _lastW = engine::Screen::width();
    _lastH = engine::Screen::height();
    if (_lastW <= 0 || _lastH <= 0) return;
    const float aspect = float(_lastW) / float(_lastH);
    const float halfHorizontal =
        std::atan(std::tan(referenceVerticalFOV * 0.5f * engine::Mathf::Deg2Rad) * referenceAspect);
    // The tangents of the half angles scale with the aspect, not the angles themselves.
    const float vertical = 2.0f * std::atan(std::tan(halfHorizontal) / aspect) * engine::Mathf::Rad2Deg;
    camera->SetFieldOfView(engine::Mathf::Clamp(vertical, minVerticalFOV, maxVerticalFOV));
}

}  // namespace game
