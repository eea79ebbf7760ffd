/*
 * Works out how many screen pixels one canvas unit takes and hands that factor, with the reference
 * pixels per unit, to the canvas on the same object. Handle is the entry point: it asks
 * ComputeScaleFactor, which follows the scale mode, and writes the results. It has to run before
 * the canvas computes its rectangle, which divides by the factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasScaler::~CanvasScaler() = default;

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // A zero side would divide by zero; keep the original's small floor.
    const float kMin = 0.00001f;
    referenceResolution_ = Vector2(std::max(resolution.x, kMin), std::max(resolution.y, kMin));
}

float CanvasScaler::UnitsPerInch() const {
    switch (physicalUnit_) {
        case Unit::Centimeters:
            return 2.54f;
        case Unit::Millimeters:
            return 25.4f;
        case Unit::Inches:
            return 1;
        case Unit::Points:
            return 72;
        case Unit::Picas:
            return 6;
    }
    return 1;
}

float CanvasScaler::PhysicalScale(float dpi) const {
    // With points, 144 dpi gives 144 / 72 = 2; a screen reporting 0 falls back to 96 / 72.
    return (dpi > 0 ? dpi : fallbackScreenDPI_) / UnitsPerInch();
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight, float dpi) const {
    switch (uiScaleMode_) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor_;
        case ScaleMode::ConstantPhysicalSize:
            return PhysicalScale(dpi);
        case ScaleMode::ScaleWithScreenSize:
            break;
    }
    const float w = screenWidth / referenceResolution_.x;
    const float h = screenHeight / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space keeps a 2x wider screen and a 2x taller one symmetric.
            const float logWidth = std::log2(w);
            const float logHeight = std::log2(h);
            // A width ratio of 2 and a height ratio of 0.5 at match 0.5 give logs 1 and -1, so the
            // factor is 1, where a plain average would give 1.25.
            return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the canvas at least as large as the reference on both sides;
            // the larger one below keeps it within the reference.
            return std::min(w, h);
        case ScreenMatchMode::Shrink:
            return std::max(w, h);
    }
    return 1;
}

void CanvasScaler::Handle(int screenWidth, int screenHeight, float dpi) {
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas follows its root's scale, so it is left alone.
    if (!canvas || !canvas->IsRootCanvas()) return;
    if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
        canvas->SetScaleFactor(1);
        canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
        return;
    }
    canvas->SetScaleFactor(ComputeScaleFactor(float(screenWidth), float(screenHeight), dpi));
    float ppu = referencePixelsPerUnit_;
    // Points at the default 96 sprite dpi turn 100 into 100 × 72 / 96 = 75.
    if (uiScaleMode_ == ScaleMode::ConstantPhysicalSize)
        ppu = referencePixelsPerUnit_ * UnitsPerInch() / defaultSpriteDPI_;
    canvas->SetReferencePixelsPerUnit(ppu);
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        // Puts back the defaults of Canvas, so no stale factor stays behind.
        canvas->SetScaleFactor(1);
        canvas->SetReferencePixelsPerUnit(100);
    }
}

}  // namespace engine
