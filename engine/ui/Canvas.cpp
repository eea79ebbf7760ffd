/*
 * Places a canvas in the scene and answers which canvas and camera govern an object. FindFor
 * climbs the parent chain, and the root lookups build on it. IsOverlay and GetEventCamera then
 * read the mode and camera of the root, so a nested canvas's own settings don't count there.
 * UpdateRootRect turns the screen or camera size and the scale factor into the root's rectangle,
 * so the factor has to be set before it runs. Enabling and disabling register the canvas with the
 * UI system and remove it again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::~Canvas() = default;

void Canvas::SetScaleFactor(float factor) {
    // UpdateRootRect divides by this factor, so zero, negative and NaN values become 1.
    scaleFactor_ = factor > 0 ? factor : 1.0f;
}

Canvas* Canvas::FindFor(const GameObject* object) {
    for (const GameObject* go = object; go; go = go->ParentObject()) {
        // An inactive object is skipped but the climb goes on, so an inactive child still finds
        // the active canvas above it.
        if (!go->IsActiveInHierarchy()) continue;
        for (Component* c : go->GetComponents())
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->IsEnabled() && !c->IsDestroyRequested())
                return canvas;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const GameObject* parent = GetGameObject() ? GetGameObject()->ParentObject() : nullptr;
    // An object without a parent passes null, for which FindFor returns null, so its canvas is a
    // root.
    return FindFor(parent) == nullptr;
}

Canvas* Canvas::GetRootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // Starts at this canvas without testing whether it is enabled, so the result is never null.
    for (Canvas* c = root; c; c = FindFor(c->GetGameObject()->ParentObject()))
        root = c;
    return root;
}

bool Canvas::IsOverlay() const {
    const Canvas* root = GetRootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return true;
    // Without a camera there is no plane to sit on, which is also when UpdateRootRect keeps its
    // pixel placement.
    return root->renderMode_ == RenderMode::ScreenSpaceCamera && !root->worldCamera_.Get();
}

Camera* Canvas::GetEventCamera() const {
    const Canvas* root = GetRootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.Get();
        case RenderMode::WorldSpace:
            if (Camera* c = root->worldCamera_.Get()) return c;
            return Camera::main();
    }
    return nullptr;
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Get().UpdateCanvases();
}

void Canvas::UpdateRootRect(int screenWidth, int screenHeight) {
    RectTransform* rt = GetRectTransform();
    if (!rt || renderMode_ == RenderMode::WorldSpace) return;
    Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
    float width = float(screenWidth), height = float(screenHeight);
    if (camera) {
        width = float(camera->GetPixelWidth());
        height = float(camera->GetPixelHeight());
    }
    const float s = scaleFactor_;
    rt->SetAnchorMin(Vector2(0, 0));
    rt->SetAnchorMax(Vector2(0, 0));
    rt->SetPivot(Vector2(0.5f, 0.5f));
    // At 1280 × 720 with factor 2/3 the rectangle is 1920 × 1080 units, and the scale of 2/3
    // brings it back to 1280 × 720 world units.
    rt->SetSizeDelta(Vector2(width / s, height / s));
    Vector3 position(width / 2, height / 2, 0);
    Quaternion rotation = Quaternion::identity();
    float worldScale = s;
    if (camera) {
        // The plane in front of the camera that the camera's view exactly covers.
        Transform* ct = camera->GetTransform();
        const float d = planeDistance_;
        const float visibleHeight = camera->IsOrthographic()
                                        ? 2.0f * camera->GetOrthographicSize()
                                        : 2.0f * d * std::tan(camera->GetFieldOfView() * 0.5f * Mathf::Deg2Rad);
        position = ct->GetPosition() + ct->GetForward() * d;
        rotation = ct->GetRotation();
        // An orthographic size of 5 shows 10 world units. With 1080 pixels and factor 1 the scale
        // is 10 / 1080, so 1080 canvas units span exactly those 10.
        worldScale = height > 0 ? visibleHeight / height * s : 1.0f;
    }
    // Comes after the anchors, pivot and size, so the final position holds whatever those did to
    // it.
    if (rt->GetPosition() != position) rt->SetPosition(position);
    if (!(rt->GetRotation() == rotation)) rt->SetRotation(rotation);
    const Vector3 scale(worldScale, worldScale, worldScale);
    if (rt->GetLocalScale() != scale) rt->SetLocalScale(scale);
}

void Canvas::OnEnable() {
    UISystem::Get().AddCanvas(this);
}

void Canvas::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (UISystem* ui = UISystem::Find()) ui->RemoveCanvas(this);
}

}  // namespace engine
