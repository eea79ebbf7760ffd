// The camera shots of the screenshot tool, headless (the camera draws its clear colour there): where the files go
// and what they are called, the size, and the camera left as it was found.
#include "telemetry/qa/TransparentScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Gives the camera a skybox clear, an opaque colour and a target texture of its own. The shots set
// these to something else, so a setting that is not restored shows up in ExpectCameraAsFound.
class TransparentScreenshotTest : public ::testing::Test {
protected:
    TransparentScreenshotTest() {
        engine::GameObject* go = engine::GameObject::Create("Shot Camera");
        camera = go->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::Skybox);
        camera->SetBackgroundColor(kSky);
        // A camera that draws into a texture of its own keeps it.
        camera->SetTargetTexture(own);
    }

    // `fields` is the text of a JSON object spliced into the scene template. The context knows the
    // fixture's camera as "camera", so a field with that value refers to it. Each call builds a
    // further tool under a new root.
    TransparentScreenshot* Tool(const std::string& fields) {
        engine::LoadContext context("shot.json");
        context.AddLocal("camera", camera);
        engine::GameObject* built = engine::SceneLoader::BuildTemplate(
            engine::ParseJson(R"({"objects": [{"name": "Shots", "components": [{"type": "TransparentScreenshot",
                "fields": )" + fields +
                              "}]}]}"),
            *engine::GameObject::Create("Root")->GetTransform(), context, "Shots");
        EXPECT_EQ(context.ErrorCount(), 0);
        return built->GetComponent<TransparentScreenshot>();
    }

    // Looks at the data folder itself, not its subfolders.
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(world.DataDir()))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        return found;
    }

    static engine::Texture2D Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        engine::Texture2D image;
        EXPECT_TRUE(image.LoadImage(bytes)) << path;
        return image;
    }

    void ExpectCameraAsFound() const {
        EXPECT_EQ(camera->GetClearFlags(), engine::CameraClearFlags::Skybox);
        EXPECT_EQ(camera->GetBackgroundColor(), kSky);
        EXPECT_EQ(camera->GetTargetTexture(), own);
        // No texture was active before the shot, so none may be active after it.
        EXPECT_EQ(engine::RenderTexture::GetActive(), nullptr);
    }

    static constexpr engine::Color kSky{0.53f, 0.81f, 0.98f, 1.0f};
    engine::testing::TestWorld world;
    engine::testing::TestAssets assets;
    // Members are initialised in the order declared: the texture needs `assets` before it, and the
    // constructor body hands it to the camera afterwards.
    engine::RenderTexture* own = assets.Keep(engine::RenderTexture::Create(16, 16));
    engine::Camera* camera = nullptr;
};

TEST_F(TransparentScreenshotTest, EachShotWritesOneTransparentPictureOfItsSizeAndLeavesTheCameraAsItWas) {
    struct Case {
        const char* what;
        const char* fields;
        std::function<void(TransparentScreenshot&)> shoot;
        int width, height;
        const char* logged;  // the line before the path, when the shot says where it went
    };
    // Unequal sides would reveal a swapped width and height. The TakeScreenshot case gives no size
    // and so checks the default of 512 as well.
    const Case cases[] = {
        {"Screenshot", R"({"_camera": "camera", "width": 64, "height": 32})", [](auto& t) { t.Screenshot(); }, 64, 32,
         "Создан скриншот: "},
        {"TakeScreenshot", R"({"_camera": "camera"})", [](auto& t) { t.TakeScreenshot(); }, 512, 512,
         "Скриншот сохранен по пути: "},
        {"Screenshot2", R"({"_camera": "camera", "width": 20, "height": 40})", [](auto& t) { t.Screenshot2(); }, 20, 40,
         nullptr},
    };
    // The last digits are two for the seconds and one to three for the unpadded milliseconds.
    const std::regex name(R"(screen_(\d+)x(\d+)_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\d{1,3}\.png)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pictures of the case before are removed, so the single file found below is from this
        // shot.
        for (const fs::path& old : Pictures())
            fs::remove(old);
        world.ClearLog();
        TransparentScreenshot* tool = Tool(c.fields);
        c.shoot(*tool);

        const std::vector<fs::path> written = Pictures();
        ASSERT_EQ(written.size(), 1u);
        std::smatch parts;
        const std::string file = written[0].filename().string();
        ASSERT_TRUE(std::regex_match(file, parts, name)) << file;
        EXPECT_EQ(parts[1], std::to_string(c.width));
        EXPECT_EQ(parts[2], std::to_string(c.height));
        const engine::Texture2D picture = Read(written[0]);
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        // A transparent centre shows that the shot used its own clearing and not the camera's
        // opaque sky colour.
        EXPECT_EQ(engine::Color32(picture.GetPixel(c.width / 2, c.height / 2)), engine::Color32(0, 0, 0, 0));
        if (c.logged) {
            // The log has to name the full path of the very file that was found.
            EXPECT_TRUE(world.LogContains(c.logged + (world.DataDir() / file).string()));
        }
        EXPECT_TRUE(world.Errors().empty());
        ExpectCameraAsFound();
    }
}

TEST_F(TransparentScreenshotTest, TheFirstShotLogsItsProbePixels) {
    TransparentScreenshot* tool = Tool(R"({"_camera": "camera", "width": 64, "height": 32})");
    tool->Screenshot();
    // For 64x32 the probes are (20, 20), (64 - 20, 32 - 20) = (44, 12), the centre (32, 16), (44,
    // 20) and (20, 12). All lie inside the picture, so none is skipped.
    for (const char* probe : {"(20, 20): ", "(44, 12): ", "(32, 16): ", "(44, 20): ", "(20, 12): "})
        EXPECT_TRUE(world.LogContains(std::string(probe) + "RGBA(0.000, 0.000, 0.000, 0.000)")) << probe;
}

TEST_F(TransparentScreenshotTest, WithoutACameraOrANameNothingIsWritten) {
    // Without its own camera a tool takes the main camera; with neither it has nothing to shoot.
    TransparentScreenshot* tool = Tool("{}");
    // The fixture's camera exists but has no MainCamera tag yet, so it is not found as the main
    // camera.
    const std::function<void()> shots[] = {[&] { tool->Screenshot(); }, [&] { tool->TakeScreenshot(); },
                                           [&] { tool->Screenshot2(); }};
    for (const auto& shoot : shots) {
        world.ClearLog();
        shoot();
        // Comparing the whole list also shows that a shot stops at the first error and reports it
        // once.
        EXPECT_EQ(world.Errors(), std::vector<std::string>{"Не найдена основная камера!"});
    }
    // The name is checked before the camera, so this logs the cancel warning although there is
    // still no camera to use.
    tool->TakeScreenshot("");
    EXPECT_TRUE(world.LogContains("Сохранение отменено"));
    EXPECT_TRUE(Pictures().empty());

    // The same tool now finds the camera without being rebuilt, because it looks for one at each
    // shot.
    camera->GetGameObject()->SetTag("MainCamera");
    tool->TakeScreenshot();
    EXPECT_EQ(Pictures().size(), 1u);
    ExpectCameraAsFound();
}

TEST_F(TransparentScreenshotTest, ASpritesheetIsTwelveShotsFiftyMillisecondsApart) {
    TransparentScreenshot* tool = Tool(R"({"_camera": "camera", "width": 8, "height": 8})");
    // Counts the success lines in the log instead of files, so the count does not depend on the
    // file names.
    auto shots = [&] {
        int n = 0;
        for (const auto& entry : world.Log())
            n += entry.message.starts_with("Создан скриншот: ");
        return n;
    };
    tool->Spritesheet();
    // The routine runs up to its first wait inside Spritesheet(), so one shot is there before any
    // frame.
    EXPECT_EQ(shots(), 1);
    // 0.03 s is less than the 0.05 s wait, so the second shot is not due yet.
    world.StepSeconds(0.03);
    EXPECT_EQ(shots(), 1);
    // The eleven shots left need about 0.55 s; a full second also shows that no thirteenth
    // follows.
    world.StepSeconds(1.0);
    EXPECT_EQ(shots(), 12);
    ExpectCameraAsFound();
}

}  // namespace
}  // namespace game
