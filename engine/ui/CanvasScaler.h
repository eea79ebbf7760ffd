#pragma once
// Sets the scale factor of the canvas on its object from the screen, so a UI authored at one resolution fits
// others. Runs for root canvases in screen space, before each layout pass.
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
public:
    /// How the scale factor is chosen.
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    /// With ScaleWithScreenSize: how a screen of another shape than the reference is met.
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    /// With ConstantPhysicalSize: the unit sizes are given in.
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;
    ~CanvasScaler() override;

    ///@name Settings
    ScaleMode GetUiScaleMode() const { return uiScaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
    /// The scale factor with ConstantPixelSize.
    float GetScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.01f ? factor : 0.01f; }
    /// The resolution the UI is authored for (ScaleWithScreenSize), pixels.
    Vector2 GetReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    /// How the screen meets the reference with ScaleWithScreenSize.
    ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
    /// 0 matches the width, 1 the height, between blends them (in log space).
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
    /// Sprite pixels that make one canvas unit at pixels-per-unit 100.
    float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
    /// The unit of ConstantPhysicalSize.
    Unit GetPhysicalUnit() const { return physicalUnit_; }
    void SetPhysicalUnit(Unit unit) { physicalUnit_ = unit; }
    /// Dots per inch assumed when the screen reports none.
    float GetFallbackScreenDPI() const { return fallbackScreenDPI_; }
    void SetFallbackScreenDPI(float dpi) { fallbackScreenDPI_ = dpi; }
    /// Dots per inch sprites are authored at.
    float GetDefaultSpriteDPI() const { return defaultSpriteDPI_; }
    void SetDefaultSpriteDPI(float dpi) { defaultSpriteDPI_ = dpi > 1 ? dpi : 1; }

    ///@name Applying
    /// The scale factor for a screen of this size (and dots per inch).
    float ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const;
    /// Sets the canvas's scale factor and reference pixels per unit for the screen now.
    void Handle(int screenWidth, int screenHeight, float dpi);

    void OnDisable() override;

private:
    float UnitsPerInch() const;
    float PhysicalScale(float dpi) const;

    ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
    Unit physicalUnit_ = Unit::Points;
    float fallbackScreenDPI_ = 96.0f;
    float defaultSpriteDPI_ = 96.0f;
};

}  // namespace engine
