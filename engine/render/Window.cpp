/*
 * Opens an SDL window with an OpenGL 3.3 core context, passes its events to the application and to
 * listeners, and presents frames. The constructor either completes with a current context or
 * throws. PollInput drains the event queue and keeps the stored sizes up to date; Render clears
 * and swaps only when no RenderSystem does the drawing.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/render/RenderSystem.h"

// The system's GL driver and D-Bus keep a few one-time allocations for the life of the process; tell the leak
// checker of the sanitizer builds so it reports only ours.
extern "C" const char* __lsan_default_suppressions() {
    // One pattern per line; a leak is left out of the report when its call stack matches one.
    return "leak:libdbus-1.so\nleak:libGLX_mesa.so\n";
}

namespace engine {

// Holds plain handles that it does not release itself; the Window destructor does that.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display. Only the environment is read; no
    // connection is tried.
    return (x && *x) || (wl && *wl);
}

Window::Window(const WindowSettings& settings) : impl_(std::make_unique<Impl>()), vsync_(settings.vsync) {
    // The video system stays up once started: shutting it down unloads the GL driver, which leaks, and the next
    // window (tests open many) starts faster.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw InvalidOperationError(std::string("Cannot start the video system: ") + SDL_GetError());
    // These must come before the window is created, since SDL picks the window's pixel format from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) |
                   (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (!impl_->window) throw InvalidOperationError(std::string("Cannot open a window: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        // Copied before the next SDL call can replace the message. The window is destroyed by hand
        // because a constructor that throws never gets its destructor run.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        throw InvalidOperationError("Cannot create an OpenGL 3.3 context: " + why);
    }
    // The swap interval applies to the current context, so this has to come first. An interval of
    // 1 waits for the vertical retrace, 0 does not.
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    ReadSizes();
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
}

void Window::ReadSizes() {
    // The two sizes differ on high-DPI displays: an 800 × 600 window at scale 2 can have 1600 ×
    // 1200 pixels to draw.
    SDL_GetWindowSize(impl_->window, &width_, &height_);
    SDL_GL_GetDrawableSize(impl_->window, &drawableWidth_, &drawableHeight_);
}

void Window::PollInput() {
    Application& app = Application::Require();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Listeners get every event before the window acts on it, including those the loop skips
        // below.
        onSdlEvent_.Invoke(e);
        // This only asks for the quit; the remaining events are still handled.
        if (e.type == SDL_QUIT) app.RequestQuit();
        if (e.type != SDL_WINDOWEVENT) continue;
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            // Minimising counts as losing focus and restoring as gaining it, so SetFocus may
            // receive the same value twice in a row.
            case SDL_WINDOWEVENT_MINIMIZED:
                app.SetFocus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                app.SetFocus(true);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Read before the listeners are called, so they get the new size. It is passed in
                // drawable pixels, not window units.
                ReadSizes();
                onResized_.Invoke(drawableWidth_, drawableHeight_);
                break;
            default:
                break;
        }
    }
}

void Window::Render() {
    // Going on would clear over the finished frame and swap a second time.
    if (Application::Require().GetSystem<RenderSystem>()) return;  // it draws and presents
    glViewport(0, 0, drawableWidth_, drawableHeight_);
    glClearColor(0.53f, 0.81f, 0.98f, 1.0f);  // sky blue
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Swap();
}

void Window::Swap() {
    SDL_GL_SwapWindow(impl_->window);
}

void Window::SetVSync(bool vsync) {
    vsync_ = vsync;
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

}  // namespace engine
