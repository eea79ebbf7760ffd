#pragma once
// The root of a UI: everything under an enabled canvas is laid out, drawn and hit by pointers.
//
// A screen-space overlay canvas covers the screen: its rectangle is the screen size divided by the scale factor
// (set by a CanvasScaler on the same object), its world units are screen pixels with (0, 0) at the bottom left,
// and it draws over everything. A screen-space camera canvas does the same on a plane `planeDistance` in front of
// its camera (drawn through that camera; without one it acts as an overlay). A world-space canvas is a rectangle
// placed in the world like any object (labels over world objects), drawn and hit through its camera (or the main
// camera). Canvases draw by increasing sorting order; overlays after the others.
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

/// How a canvas is placed and drawn.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;
    ~Canvas() override;

    ///@name Placement and order
    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    /// Canvases with higher orders draw on top and get pointers first.
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// For a canvas under another: draw with its own sorting order instead of as part of its parent.
    bool GetOverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    /// The camera of a screen-space camera canvas, or the event camera of a world-space one.
    Camera* GetWorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
    /// Distance of a screen-space camera canvas in front of its camera, world units.
    float GetPlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    ///@name Scale
    /// Screen pixels per canvas unit (screen-space canvases); the canvas scaler sets it.
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    /// Sprite pixels that make one canvas unit at pixels-per-unit 100.
    float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    ///@name Hierarchy
    /// True when no enabled canvas lies above this one.
    bool IsRootCanvas() const;
    /// The top-most enabled canvas at or above this one.
    Canvas* GetRootCanvas() const;
    /// The nearest active, enabled canvas at or above `object`, or null.
    static Canvas* FindFor(const GameObject* object);
    /// The camera this canvas is drawn and hit through: null for an overlay (and for a camera canvas without a
    /// camera), the world camera or else the main camera for world space.
    Camera* GetEventCamera() const;
    /// The effective mode: a camera canvas without a camera is an overlay.
    bool IsOverlay() const;

    ///@name Updating
    /// Lays out, rebuilds and orders every canvas now (marked layout rebuilds included).
    static void ForceUpdateCanvases();
    /// Internal (the UI system, each frame): sets a root canvas's rectangle from the screen and its camera.
    void UpdateRootRect(int screenWidth, int screenHeight);

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
