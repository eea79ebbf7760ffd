/*
 * Measures the drawn box, moves it onto the camera's axis, scales it by how much of the viewport
 * it covers there, and centres it again. The order matters: in perspective the covered share
 * depends on depth and position, so the box has to be in place before it is measured for scaling.
 * Each move or scale makes the earlier bounds stale, which is why FitNow reads them anew between
 * steps.
 */
#include "framework/layout/FitWorldContainerToCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace game {

FW_REGISTER_COMPONENT(FitWorldContainerToCamera, FW_FIELD(_camera), FW_FIELD(_container), FW_FIELD(_padding),
                      FW_FIELD(_minZFromCamera), FW_FIELD(_maxZFromCamera), FW_FIELD(_minScale), FW_FIELD(_maxScale),
                      FW_FIELD(_autoUpdate), FW_METHOD(FitNow))

namespace {
constexpr float kMinSpan = 0.00001f;
constexpr float kScaleTolerance = 0.001f;

engine::Vector2Int ScreenSize() {
    return {engine::Screen::width(), engine::Screen::height()};
}
}  // namespace

void FitWorldContainerToCamera::OnEnable() {
    if (!_container) _container = GetTransform();
    _initialLocalScale = _container->GetLocalScale();
    _lastScreen = ScreenSize();
    FitNow();
}

void FitWorldContainerToCamera::Update() {
    if (!_autoUpdate || ScreenSize() == _lastScreen) return;
    _lastScreen = ScreenSize();
    FitNow();
}

void FitWorldContainerToCamera::FitNow() {
    engine::Camera* camera = _camera.Get();
    engine::Bounds bounds;
    if (!camera || !_container || !TryGetBounds(bounds)) return;
    // Taken once and used for both centrings, so scaling cannot shift the target point.
    float depth = camera->GetTransform()->InverseTransformPoint(bounds.center).z;
    if (!camera->IsOrthographic()) depth = engine::Mathf::Clamp(depth, _minZFromCamera, _maxZFromCamera);
    CentreOnAxis(bounds, depth);
    if (!TryGetBounds(bounds)) return;
    ScaleToViewport(bounds);
    // Scaling about the container's own origin moves the centre: put it back on the axis.
    if (TryGetBounds(bounds)) CentreOnAxis(bounds, depth);
}

bool FitWorldContainerToCamera::TryGetBounds(engine::Bounds& bounds) const {
    std::vector<engine::Renderer*> renderers;
    _container->GetGameObject()->GetComponentsInChildren<engine::Renderer>(renderers, true);
    if (renderers.empty()) return false;
    bounds = renderers.front()->GetBounds();
    for (size_t i = 1; i < renderers.size(); ++i)
        bounds.Encapsulate(renderers[i]->GetBounds());
    return true;
}

void FitWorldContainerToCamera::CentreOnAxis(const engine::Bounds& bounds, float depth) {
    const engine::Transform* eye = _camera->GetTransform();
    const engine::Vector3 onAxis = eye->GetPosition() + eye->GetForward() * depth;
    _container->SetPosition(_container->GetPosition() + (onAxis - bounds.center));
}

void FitWorldContainerToCamera::ScaleToViewport(const engine::Bounds& bounds) {
    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    bool anyInFront = false;
    // Each bit of the index picks the low or high side of one axis: corner 5 is high x, low y,
    // high z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const engine::Vector3 v = _camera->WorldToViewportPoint(p);
        // A corner level with the camera or behind it has no usable place in the viewport.
        if (v.z <= 0) continue;
        anyInFront = true;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    if (!anyInFront) return;
    const float room = engine::Mathf::Clamp01(1 - 2 * _padding);
    // The tighter direction decides: a padding of 0.05 leaves 0.9, so a box covering 0.5 × 0.6 of
    // the view gets min(1.8, 1.5) = 1.5. The minimum span keeps the division finite for a box with
    // no width or height.
    const float s = std::min(room / std::max(maxX - minX, kMinSpan), room / std::max(maxY - minY, kMinSpan));
    if (std::fabs(s - 1) < kScaleTolerance) return;
    // The factor is relative to the present scale. Only x is read, so a container with uneven
    // scales comes out uniform.
    const float scale = engine::Mathf::Clamp(s * _container->GetLocalScale().x, _minScale, _maxScale);
    _container->SetLocalScale(engine::Vector3::one() * scale);
}

}  // namespace game
