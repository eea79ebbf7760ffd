#pragma once
// The SDL2 window with its OpenGL 3.3 core context, as an engine system: it turns window events into quit, focus
// and pause, and presents each frame.
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace engine {

struct WindowSettings {
    std::string title = "Freewheel";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
};

class Window : public EngineSystem {
public:
    /// Opens the window; throws an invalid-operation error with SDL's reason when it cannot (no display).
    explicit Window(const WindowSettings& settings);
    ~Window() override;

    void PollInput() override;
    void Render() override;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    /// True when a display can be reached (a window can be opened).
    static bool DisplayAvailable();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
