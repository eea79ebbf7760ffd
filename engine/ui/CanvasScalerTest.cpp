// The canvas scaler: scale factors of each mode on the game's reference screen and others, and the canvas
// rectangle that follows.
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/TestWorld.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// One row of the table: the scaler's settings, the screen, and the factor expected from them. The
// name goes into the failure trace.
struct ScaleCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    float width, height, dpi;
    float expected;
};

// Calls ComputeScaleFactor directly, which reads nothing but its arguments and the scaler's own
// fields, so the object needs no canvas.
TEST(CanvasScalerTest, ScaleFactorOfEachModeMatchesHandWorkedValues) {
    using M = CanvasScaler::ScaleMode;
    using S = CanvasScaler::ScreenMatchMode;
    // In the 4:3 rows the ratios are 1024 / 1920 = 0.533 and 768 / 1080 = 0.711; Expand takes the
    // smaller and Shrink the larger. The constant and physical rows rely on the scaler's defaults:
    // factor 1, points, and a fallback of 96 dpi.
    const ScaleCase cases[] = {
        {"reference screen", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 1920, 1080, 96, 1.0f},
        {"same shape, smaller", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 1280, 720, 96, 2.0f / 3.0f},
        // sqrt(2340 / 1920 × 1080 / 1080): the log-space average of the two ratios.
        {"wide phone, half match", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0.5f, 2340, 1080, 96,
         std::sqrt(2340.0f / 1920.0f)},
        {"wide phone, width", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 0, 2340, 1080, 96, 2340.0f / 1920.0f},
        {"wide phone, height", M::ScaleWithScreenSize, S::MatchWidthOrHeight, 1, 2340, 1080, 96, 1.0f},
        {"4:3 expand", M::ScaleWithScreenSize, S::Expand, 0, 1024, 768, 96, 1024.0f / 1920.0f},
        {"4:3 shrink", M::ScaleWithScreenSize, S::Shrink, 0, 1024, 768, 96, 768.0f / 1080.0f},
        {"constant pixels", M::ConstantPixelSize, S::MatchWidthOrHeight, 0, 640, 480, 96, 1.0f},
        {"physical points at 144 dpi", M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0, 640, 480, 144, 2.0f},
        {"physical points, no dpi", M::ConstantPhysicalSize, S::MatchWidthOrHeight, 0, 640, 480, 0, 96.0f / 72.0f},
    };
    engine::testing::TestWorld world;
    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(Vector2(1920, 1080));
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One scaler serves all rows, so the mode, match mode and match value are set each time
        // and nothing carries over from the row before.
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWidthOrHeight);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.width, c.height, c.dpi), c.expected, 1e-5f);
    }
}

// Follows the factor through a whole step: screen size, scaler, canvas rectangle, then the world
// corners of a child.
TEST(CanvasScalerTest, ScaledCanvasKeepsReferenceUnitsAcrossResolutions) {
    engine::testing::TestWorld world;
    Canvas* canvas = testing::MakeScaledCanvas();
    RectTransform* root = canvas->GetRectTransform();
    // A 120 × 120 button anchored 40 units inside the top-right corner.
    RectTransform* button = testing::MakeRect("Button", root, {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}});
    // The expected factors fit a 1920 × 1080 reference with a half match. For 2340 × 1080 that is
    // the square root of 1.21875, about 1.104.
    struct Screen {
        int w, h;
        float scale;
    };
    for (const Screen s :
         {Screen{1920, 1080, 1}, Screen{1280, 720, 2.0f / 3}, Screen{2340, 1080, std::sqrt(2340.0f / 1920)}}) {
        SCOPED_TRACE(s.w);
        testing::SetScreenSize(s.w, s.h);
        // The new screen size reaches the canvas during the step, so the checks have to come after
        // it.
        world.Step();
        EXPECT_NEAR(canvas->GetScaleFactor(), s.scale, 1e-5f);
        // 1280 / (2/3) gives back 1920 units. The wide phone gets about 2120 × 978, since a half
        // match keeps neither side at the reference.
        EXPECT_NEAR(root->GetRect().width, float(s.w) / s.scale, 1e-2f);
        EXPECT_NEAR(root->GetRect().height, float(s.h) / s.scale, 1e-2f);
        Vector3 c[4];
        button->GetWorldCorners(c);
        // World units of an overlay are screen pixels: the corner sits 40 scaled units in, the size scales too.
        EXPECT_NEAR(c[2].x, float(s.w) - 40 * s.scale, 1e-2f);
        EXPECT_NEAR(c[2].y, float(s.h) - 40 * s.scale, 1e-2f);
        // Corner 2 is the top right and corner 0 lies on the left edge. At 1280 × 720 the right
        // edge is at 1280 - 26.67 = 1253.33 and the button is 80 pixels wide.
        EXPECT_NEAR(c[2].x - c[0].x, 120 * s.scale, 1e-2f);
    }
}

}  // namespace
}  // namespace engine
