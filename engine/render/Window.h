#pragma once
// The SDL2 window with its OpenGL 3.3 core context, as an engine system: it turns window events into quit, focus
// and pause, and tracks the drawable size. The render system draws into it and presents; without a render
// system the window is just cleared to sky blue each frame.
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Event.h"

union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Freewheel";  ///< window caption
    int width = 1280;                 ///< size in screen units
    int height = 720;                 ///< height in screen units
    bool vsync = true;                ///< wait for the display between frames
    bool resizable = true;            ///< the user may resize it
    bool visible = true;              ///< false opens it hidden (tests)
};

class Window : public EngineSystem {
public:
    /// Opens the window; throws an invalid-operation error with SDL's reason when it cannot (no display, no GL 3.3).
    explicit Window(const WindowSettings& settings);
    ~Window() override;

    ///@name Frame
    void PollInput() override;
    void Render() override;
    /// Shows what was drawn (swaps the buffers).
    void Swap();

    ///@name Size and settings
    /// Size in screen units.
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    /// Size of the drawing surface in pixels.
    int GetDrawableWidth() const { return drawableWidth_; }
    int GetDrawableHeight() const { return drawableHeight_; }
    bool GetVSync() const { return vsync_; }
    void SetVSync(bool vsync);
    void SetTitle(const std::string& title);

    ///@name Events
    /// Every SDL event polled, for the input system.
    Event<const SDL_Event&>& onSdlEvent() { return onSdlEvent_; }
    /// Raised with the new drawable size after a resize.
    Event<int, int>& onResized() { return onResized_; }

    /// True when a display can be reached (a window can be opened).
    static bool DisplayAvailable();

private:
    void ReadSizes();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0;
    int height_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool vsync_ = true;
    Event<const SDL_Event&> onSdlEvent_;
    Event<int, int> onResized_;
};

}  // namespace engine
