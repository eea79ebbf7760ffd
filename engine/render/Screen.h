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
    /// Dots per inch (a desktop's 96 unless the render system was told otherwise; 0 when none is known).
    static float dpi();
    /// The area free of notches and rounded corners: the whole screen on desktops.
    static Rect safeArea();
};

}  // namespace engine
