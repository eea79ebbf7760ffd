/*
 * Answers screen queries from the render system, falling back to 1920 × 1080 at 96 dpi when there
 * is none; the safe area then covers that whole size.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"

namespace engine {

int Screen::width() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetScreenWidth() : 1920;
}

int Screen::height() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetScreenHeight() : 1080;
}

float Screen::dpi() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetScreenDpi() : 96.0f;
}

Rect Screen::safeArea() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->GetSafeArea() : Rect(0, 0, float(width()), float(height()));
}

}  // namespace engine
