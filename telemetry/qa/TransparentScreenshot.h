#pragma once
// Screenshots of one camera for artists and store pages: the camera drawn into a texture of `width` × `height` and
// written as a PNG to the data folder, with a transparent background. Each shot puts the camera's clear mode,
// background colour and target back as it found them, so the game goes on drawing as before.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"

namespace game {

class TransparentScreenshot : public engine::Component {
    ENGINE_COMPONENT(TransparentScreenshot)

public:
    /// "{data folder}/screen_{width}x{height}_{yyyy-MM-dd_HH-mm-ss}{millisecond}.png", in local time.
    static std::string ScreenShotName(int width, int height);

    ///@name Shots (for scene buttons and developers)
    /// Draws the camera (clearing depth only when `isTransparent`, so what was not drawn stays transparent), logs a
    /// few probe pixels and writes the PNG.
    void Screenshot();
    /// Draws the camera over transparent black, makes every black pixel transparent and writes the PNG.
    void TakeScreenshot();
    /// The same to the file `name`; an empty name saves nothing.
    void TakeScreenshot(const std::string& name);
    /// TakeTransparentScreenshot of the camera to a new name.
    void Screenshot2();
    /// Draws `camera` over transparent black into a temporary texture and writes the PNG to `name`; the camera's
    /// target and the active render texture are put back afterwards. False when nothing was written.
    static bool TakeTransparentScreenshot(engine::Camera* camera, int width, int height, const std::string& name);
    /// Twelve Screenshot() shots, 50 ms apart.
    void Spritesheet();

private:
    // The camera shot: the one set, else the main camera.
    engine::Camera* ShotCamera() const;
    engine::Routine SpritesheetShots();

    engine::Ref<engine::Camera> _camera;
    engine::KeyCode key = engine::KeyCode::None;
    int width = 512;
    int height = 512;
    bool isTransparent = true;
    std::vector<uint8_t> bytes;
};

}  // namespace game
