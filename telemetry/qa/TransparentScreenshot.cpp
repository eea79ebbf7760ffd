/*
 * Renders a camera into an off-screen texture, reads the pixels back and saves them as a PNG. The
 * shots share one path: CanShoot checks the camera and size, CameraState remembers the settings,
 * DrawInto renders and reads, and Write stores the encoded file. They differ in how the background
 * is cleared and in what is done to the pixels afterwards. The CameraState scope closes before
 * encoding and writing, so a failed write cannot leave the camera changed. Failures are logged and
 * end the shot.
 */
#include "telemetry/qa/TransparentScreenshot.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"

namespace game {

FW_REGISTER_COMPONENT(TransparentScreenshot, FW_FIELD(_camera), FW_FIELD(width), FW_FIELD(height),
                      FW_FIELD(isTransparent))

namespace {

// What a shot changes on the camera, put back when the shot is done.
class CameraState {
public:
    // Has to be built before the shot changes anything, or it would record the shot's own settings
    // as the ones to restore.
    explicit CameraState(engine::Camera& camera)
        : camera_(camera),
          flags_(camera.GetClearFlags()),
          background_(camera.GetBackgroundColor()),
          target_(camera.GetTargetTexture()),
          active_(engine::RenderTexture::GetActive()) {}
    // Runs on every way out of the scope, including the early return after a failed read.
    ~CameraState() {
        camera_.SetClearFlags(flags_);
        camera_.SetBackgroundColor(background_);
        camera_.SetTargetTexture(target_.Get());
        engine::RenderTexture::SetActive(active_.Get());
    }
    // A copy would restore the same camera a second time, perhaps after something else had changed
    // it.
    CameraState(const CameraState&) = delete;
    CameraState& operator=(const CameraState&) = delete;

private:
    engine::Camera& camera_;
    engine::CameraClearFlags flags_;
    engine::Color background_;
    engine::Ref<engine::RenderTexture> target_;
    engine::Ref<engine::RenderTexture> active_;
};

// Draws the camera once into `target` and reads it into `image` (of the target's size).
bool DrawInto(engine::Camera& camera, engine::RenderTexture& target, engine::Texture2D& image) {
    camera.SetTargetTexture(&target);
    camera.Render();
    // ReadPixels is not told which texture to read, so the target is made the active one first.
    engine::RenderTexture::SetActive(&target);
    const bool read = engine::Screenshot::ReadPixels(
        image, engine::Rect(0, 0, float(target.GetWidth()), float(target.GetHeight())), 0, 0);
    // Both references are dropped here because the caller destroys or releases the texture next,
    // before CameraState puts the former ones back.
    camera.SetTargetTexture(nullptr);
    engine::RenderTexture::SetActive(nullptr);
    return read;
}

bool CanShoot(const engine::Camera* camera, int width, int height) {
    if (!camera) {
        engine::Debug::LogError("Не найдена основная камера!");
        return false;
    }
    // Both sides must be at least 1: a size of 0x32 is logged and refused before any texture is
    // created.
    if (width > 0 && height > 0) return true;
    engine::Debug::LogError(engine::Format("Screenshot: no picture of {0}x{1} pixels", width, height));
    return false;
}

bool Write(const std::string& path, const std::vector<uint8_t>& png) {
    if (engine::Screenshot::WriteFile(path, png)) return true;
    engine::Debug::LogError("Screenshot: cannot write " + path);
    return false;
}

}  // namespace

std::string TransparentScreenshot::ScreenShotName(int width, int height) {
    const engine::DateTime now = engine::DateTime::Now();
    // The milliseconds tell shots within one second apart. They follow the seconds without a
    // separator or padding: 14:03:07 and 45 ms end the name in "14-03-0745".
    return engine::Format("{0}/screen_{1}x{2}_{3}.png", engine::Application::Require().GetDataDir().string(), width,
                          height, now.ToString("yyyy-MM-dd_HH-mm-ss") + std::to_string(now.Millisecond()));
}

engine::Camera* TransparentScreenshot::ShotCamera() const {
    // Looked up again for each shot, so a main camera that appears later is found.
    if (engine::Camera* camera = _camera.Get()) return camera;
    return engine::Camera::main();
}

void TransparentScreenshot::Screenshot() {
    engine::Camera* camera = ShotCamera();
    if (!CanShoot(camera, width, height)) return;
    engine::Texture2D image(width, height);
    {
        CameraState state(*camera);
        // When not transparent, the camera's own clear mode and background are kept.
        if (isTransparent) camera->SetClearFlags(engine::CameraClearFlags::Depth);
        engine::RenderTexture* target = engine::RenderTexture::Create(width, height, 32);
        const bool read = DrawInto(*camera, *target, image);
        // The pixels are already in the image, so the texture is no longer needed, whether or not
        // the read worked.
        engine::Object::DestroyImmediate(target);
        if (!read) {
            engine::Debug::LogError("Screenshot: the camera's picture cannot be read");
            return;
        }
    }
    // Four points 20 pixels in from the corners, and the centre. Points outside a small picture
    // are skipped: at 8x8 only (4, 4) is logged.
    const std::pair<int, int> probes[] = {
        {20, 20}, {width - 20, height - 20}, {width / 2, height / 2}, {width - 20, 20}, {20, height - 20}};
    for (auto [x, y] : probes)
        if (x >= 0 && y >= 0 && x < width && y < height)
            engine::Debug::Log(engine::Format("({0}, {1}): {2}", x, y, image.GetPixel(x, y).ToString()));
    bytes = engine::Screenshot::EncodeToPNG(image);
    const std::string path = ScreenShotName(width, height);
    if (Write(path, bytes)) engine::Debug::Log("Создан скриншот: " + path);
    bytes.clear();
}

void TransparentScreenshot::TakeScreenshot() {
    TakeScreenshot(ScreenShotName(width, height));
}

void TransparentScreenshot::TakeScreenshot(const std::string& name) {
    // Checked before the camera, so a cancelled save gives this warning even when there is no
    // camera.
    if (name.empty()) {
        engine::Debug::LogWarning("Сохранение отменено");
        return;
    }
    engine::Camera* camera = ShotCamera();
    if (!CanShoot(camera, width, height)) return;
    engine::Texture2D image(width, height);
    {
        CameraState state(*camera);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color::clear());
        engine::RenderTexture* target = engine::RenderTexture::Create(width, height, 24);
        const bool read = DrawInto(*camera, *target, image);
        engine::Object::DestroyImmediate(target);
        if (!read) {
            engine::Debug::LogError("Screenshot: the camera's picture cannot be read");
            return;
        }
    }
    std::vector<engine::Color32> pixels = image.GetPixels32();
    // Alpha is not compared, so drawn opaque black (0, 0, 0, 255) becomes transparent as well,
    // while (1, 0, 0, 255) stays.
    for (engine::Color32& p : pixels)
        if (p.r == 0 && p.g == 0 && p.b == 0) p = engine::Color32(0, 0, 0, 0);
    image.SetPixels32(pixels);
    if (Write(name, engine::Screenshot::EncodeToPNG(image))) engine::Debug::Log("Скриншот сохранен по пути: " + name);
}

void TransparentScreenshot::Screenshot2() {
    // The result is not used: failures are logged inside the call, and success logs no path,
    // unlike the other two shots.
    TakeTransparentScreenshot(ShotCamera(), width, height, ScreenShotName(width, height));
}

bool TransparentScreenshot::TakeTransparentScreenshot(engine::Camera* camera, int width, int height,
                                                      const std::string& name) {
    if (!CanShoot(camera, width, height)) return false;
    engine::Texture2D image(width, height);
    {
        CameraState state(*camera);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color::clear());
        // A texture from GetTemporary goes back through ReleaseTemporary instead of being
        // destroyed.
        engine::RenderTexture* target = engine::RenderTexture::GetTemporary(width, height, 24);
        const bool read = DrawInto(*camera, *target, image);
        engine::RenderTexture::ReleaseTemporary(target);
        if (!read) {
            engine::Debug::LogError("Screenshot: the camera's picture cannot be read");
            return false;
        }
    }
    // There is no pass over the pixels here, so black that was drawn keeps the alpha it was drawn
    // with.
    return Write(name, engine::Screenshot::EncodeToPNG(image));
}

void TransparentScreenshot::Spritesheet() {
    StartRoutine(SpritesheetShots());
}

engine::Routine TransparentScreenshot::SpritesheetShots() {
    for (int i = 0; i < 12; ++i) {
        Screenshot();
        // Waits in real time, so a paused or slowed game does not stretch the series. The first
        // shot comes before any wait; the twelfth follows after eleven waits, at least 0.55 s
        // later.
        co_await engine::WaitForSecondsRealtime(0.05f);
    }
}

}  // namespace game
