#pragma once
// The screen as the game sees it (shaped like the original engine's `Screen`): the window's drawable size, or the
// render system's headless size (1920 × 1080 unless set).
#include "engine/math/Rect.h"

namespace engine {

class Screen {
public:
    /// Width in pixels.
    static int width();
    /// Height in pixels.
    static int height();
    /// Dots per inch (a desktop's 96; no display reports a better one to us).
    static float dpi() { return 96.0f; }
    /// The area free of notches and rounded corners: the whole screen on desktops.
    static Rect safeArea() { return Rect(0, 0, float(width()), float(height())); }
};

}  // namespace engine
