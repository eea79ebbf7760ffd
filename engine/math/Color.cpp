/*
 * Converts colours between RGB and HSV and formats them as text. Both conversions split the hue
 * circle into six sectors, with hue running from 0 to 1 for a full turn. Stream output goes
 * through ToString, so logs and strings show the same form.
 */
#include "engine/math/Color.h"

#include <cstdio>
#include <ostream>

namespace engine {

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    if (S == 0.0f) return {V, V, V, 1.0f};
    if (V == 0.0f) return {0.0f, 0.0f, 0.0f, 1.0f};
    float h6 = H * 6.0f;
    float floor = std::floor(h6);
    float t = h6 - floor;
    // The range is tested before the cast because converting a float that doesn't fit an int is
    // undefined; a NaN hue fails the test too.
    int sector = floor >= -1.0f && floor <= 6.0f ? static_cast<int>(floor) : 7;  // 7: no sector, black
    // In each sector one channel is V, one is the floor p, and one falls (q) or rises (u) with t.
    // For H = 0.25 and S = V = 1, h6 is 1.5, so sector 1 with t = 0.5 gives (0.5, 1, 0).
    float p = V * (1.0f - S);
    float q = V * (1.0f - S * t);
    float u = V * (1.0f - S * (1.0f - t));
    Color c(0.0f, 0.0f, 0.0f, 1.0f);
    // Sectors -1 and 6 let a hue a little outside [0, 1] wrap; hues further out give black, as in the original.
    switch (sector) {
        case 0:
        case 6:
            c = {V, u, p, 1.0f};
            break;
        case 1:
            c = {q, V, p, 1.0f};
            break;
        case 2:
            c = {p, V, u, 1.0f};
            break;
        case 3:
            c = {p, q, V, 1.0f};
            break;
        case 4:
            c = {u, p, V, 1.0f};
            break;
        case 5:
        case -1:
            c = {V, p, q, 1.0f};
            break;
        default:
            break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color rgb, float& H, float& S, float& V) {
    // The dominant channel picks the hue sector: red at 0, green at 2, blue at 4 (in sixths of the circle).
    struct Sector {
        float offset, dominant, first, second;
    };
    // The comparisons are strict, so ties between red and green go to red, and a grey starts from
    // offset 0.
    Sector sector = rgb.b > rgb.g && rgb.b > rgb.r ? Sector{4.0f, rgb.b, rgb.r, rgb.g}
                    : rgb.g > rgb.r                ? Sector{2.0f, rgb.g, rgb.b, rgb.r}
                                                   : Sector{0.0f, rgb.r, rgb.g, rgb.b};
    float first = sector.first;
    float second = sector.second;
    V = sector.dominant;
    // Returning here avoids dividing by V below.
    if (V == 0.0f) {
        H = 0.0f;
        S = 0.0f;
        return;
    }
    float smallest = first > second ? second : first;
    float diff = V - smallest;
    if (diff != 0.0f) {
        S = diff / V;
        H = sector.offset + (first - second) / diff;
    } else {
        S = 0.0f;
        H = sector.offset + (first - second);
    }
    H /= 6.0f;
    // A red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps
    // to about 0.917.
    if (H < 0.0f) H += 1.0f;
}

std::string Color::ToString() const {
    char buffer[128];
    // Very large channel values are cut off at the buffer's size, still with a terminator.
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buffer;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << c.ToString();
}

}  // namespace engine
