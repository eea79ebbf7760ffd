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

}  // namespace engine
