/*
 * Checks HSV conversion in both directions, the rounding and clamping between float and byte
 * colours, and arithmetic that carries alpha along. Table rows hold hand-worked values, and the
 * loops stream the input colour so that a failure names its row.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"
#include "engine/testing/MathTestHelpers.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(ColorTest, HsvRoundTrip) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hues are sixths of a turn. For (0.2, 0.4, 0.6) blue is largest and the spread is 0.4, so hue
    // is (4 + (0.2 - 0.4) / 0.4) / 6 = 3.5 / 6 and saturation 0.4 / 0.6. Greys have no hue and
    // expect 0.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 0.0f, 1.0f, 1.0f},         {{0.0f, 1.0f, 0.0f}, 1.0f / 3.0f, 1.0f, 1.0f},
        {{0.0f, 0.0f, 1.0f}, 2.0f / 3.0f, 1.0f, 1.0f},  {{1.0f, 1.0f, 0.0f}, 1.0f / 6.0f, 1.0f, 1.0f},
        {{1.0f, 0.0f, 1.0f}, 5.0f / 6.0f, 1.0f, 1.0f},  {{0.2f, 0.4f, 0.6f}, 3.5f / 6.0f, 2.0f / 3.0f, 0.6f},
        {{0.6f, 0.3f, 0.45f}, 5.5f / 6.0f, 0.5f, 0.6f}, {{0.5f, 0.5f, 0.5f}, 0.0f, 0.0f, 0.5f},
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Starting at -1, outside the valid range, exposes an output that is left unwritten.
        float h = -1.0f, s = -1.0f, v = -1.0f;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_TRUE(Near(h, c.h, 1e-5f)) << c.rgb;
        EXPECT_TRUE(Near(s, c.s, 1e-5f)) << c.rgb;
        EXPECT_TRUE(Near(v, c.v, 1e-5f)) << c.rgb;
        // Feeds in the table's HSV, not the computed one, so each direction is tested
        // independently.
        EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, 1e-5f)) << c.rgb;
    }
}

TEST(ColorTest, HsvToRgbWrapsHueOneAndClampsWithoutHdr) {
    EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red()));
    // The smallest channel is V × (1 - S) = 2 × 0.5 = 1.
    EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 0.5f, 2.0f), {2.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), {1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST(ColorTest, Color32ConversionRoundsHalvesToEvenAndClamps) {
    struct Case {
        Color color;
        Color32 bytes;
    };
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 0.25f}, {255, 128, 0, 64}},  // 127.5 → 128, 63.75 → 64
        {{2.0f, -1.0f, 0.2f, 1.0f}, {255, 0, 51, 255}},
        {{0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 0.0f}, {0, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        Color32 converted = c.color;
        EXPECT_EQ(converted, c.bytes) << c.color;
    }
    Color back = Color32(51, 102, 255, 0);
    EXPECT_TRUE(Near(back, {0.2f, 0.4f, 1.0f, 0.0f}, 1e-6f));
    // Red lands on 127.5 and gives 127: Lerp truncates, while conversion from Color would round to
    // 128.
    EXPECT_EQ(Color32::Lerp({0, 100, 200, 255}, {255, 0, 100, 255}, 0.5f), Color32(127, 50, 150, 255));
}

TEST(ColorTest, ArithmeticAndLerpIncludeAlpha) {
    const Color a(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_TRUE(Near(a * Color::gray(), {0.1f, 0.2f, 0.3f, 0.8f}));  // gray is opaque
    EXPECT_TRUE(Near(a * 2.0f - a, a));
    EXPECT_TRUE(Near(Color::Lerp(Color::clear(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_TRUE(Near(Color::Lerp(Color::clear(), Color::white(), 3.0f), Color::white()));
    EXPECT_TRUE(Near(Color::white().Grayscale(), 1.0f, 1e-6f));
    EXPECT_TRUE(a == Color(0.2f, 0.4f, 0.6f, 0.800001f));
}

}  // namespace
}  // namespace engine
