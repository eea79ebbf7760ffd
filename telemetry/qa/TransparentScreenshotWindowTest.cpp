// The screenshot tool in a real window (the test script runs these under Xvfb): the picture keeps what the camera
// drew, its background and every black pixel are transparent, and the game's next frame is drawn as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "telemetry/qa/TransparentScreenshot.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The window differs in size and shape from the 512x512 shots, so a picture taken from the window
// would fail the size checks.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
const engine::Color kSky(0.33f, 0.72f, 0.96f, 1);

// Sets up a small scene in a real window: a tagged main camera, two boxes and a tool without a
// camera of its own, which therefore shoots the main one at its default size.
class TransparentScreenshotWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp before a world exists. TearDown still runs then, and resetting the
        // empty pointer does nothing.
        if (!engine::testing::TestWorld::HasDisplay())
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        world = std::make_unique<engine::testing::TestWorld>();
        world->OpenWindow(kWidth, kHeight);
        ASSERT_FALSE(engine::RenderSystem::Get().IsHeadless());

        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        // The boxes stand around z = 0, so the camera is 5 units in front of them.
        eye->GetTransform()->SetPosition({0, 0, -5});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kSky);
        // A white box in the middle and a black one on the left, both unlit.
        Box({0, 0, 0}, engine::Color::white());
        Box({-1.5f, 0, 0}, engine::Color::black());
        tool = engine::GameObject::Create("Shots")->AddComponent<TransparentScreenshot>();
        // Draws one frame, so that the first Frame() call has a picture to capture.
        world->Step();
    }
    void TearDown() override {
        // The world with its boxes goes first, then the materials they use.
        world.reset();
        assets.Clear();
    }

    void Box(engine::Vector3 at, engine::Color color) {
        engine::GameObject* box = engine::PrimitiveMesh::CreateObject(engine::PrimitiveType::Cube);
        box->GetTransform()->SetPosition(at);
        // Each box gets a material of its own, so colouring one leaves the other as it is.
        // `assets` keeps it until TearDown.
        engine::Material* m = assets.Keep(engine::Material::Create(engine::Shader::Find("Unlit")));
        m->SetColor(color);
        box->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    }
    static engine::Texture2D Read(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        engine::Texture2D image;
        EXPECT_TRUE(image.LoadImage(bytes)) << path;
        return image;
    }
    // The one picture in the data folder, removed once read.
    engine::Texture2D TakePicture() {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(world->DataDir()))
            if (entry.path().extension() == ".png") found.push_back(entry.path());
        EXPECT_EQ(found.size(), 1u);
        // A failed EXPECT does not leave the function, so an empty list has to be caught before
        // found[0] is read.
        if (found.empty()) return engine::Texture2D();
        engine::Texture2D picture = Read(found[0]);
        // Removed so that a later call again finds a single picture.
        fs::remove(found[0]);
        return picture;
    }
    // The game's own next frame, at a point of the screen.
    engine::Color Frame(int x, int y) {
        // The name does not end in .png, so TakePicture would not count this file; the content is
        // still decoded as an image.
        const fs::path path = world->DataDir() / "frame.bin";
        EXPECT_TRUE(engine::Screenshot::CaptureToFile(path));
        engine::Texture2D frame = Read(path);
        fs::remove(path);
        return frame.GetPixel(x, y);
    }
    // Allows a difference just under 0.03 per channel, between 7 and 8 steps of 255, to absorb
    // rounding. Alpha is not compared.
    static bool Near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    }

    engine::testing::TestAssets assets;
    std::unique_ptr<engine::testing::TestWorld> world;
    engine::Camera* camera = nullptr;
    TransparentScreenshot* tool = nullptr;
};

TEST_F(TransparentScreenshotWindowTest, TheBackgroundAndBlackAreTransparentAndTheCameraDrawsAsBeforeAfterwards) {
    // Makes sure the game shows its own colour at this point before the shot, so the same check at
    // the end means something.
    ASSERT_TRUE(Near(Frame(4, 4), kSky));
    tool->TakeScreenshot();
    const engine::Texture2D picture = TakePicture();
    ASSERT_EQ(picture.GetWidth(), 512);
    ASSERT_EQ(picture.GetHeight(), 512);
    // The white box stands at the origin, straight ahead of the camera, and so covers the middle
    // of the picture.
    const engine::Color white = picture.GetPixel(256, 256);
    EXPECT_GT(white.r, 0.9f);
    EXPECT_FLOAT_EQ(white.a, 1.0f);
    EXPECT_EQ(engine::Color32(picture.GetPixel(4, 4)), engine::Color32(0, 0, 0, 0)) << "background";
    // The black box, seen 5 units away through a square 60° view, is centred 123 pixels from the left.
    EXPECT_EQ(engine::Color32(picture.GetPixel(123, 256)), engine::Color32(0, 0, 0, 0)) << "black drawn";

    EXPECT_EQ(camera->GetClearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->GetBackgroundColor(), kSky);
    // This camera draws to the window, so its restored target is null and not a texture.
    EXPECT_EQ(camera->GetTargetTexture(), nullptr);
    // A new frame has to be drawn after the shot, or the capture could show the one from before
    // it.
    world->Step();
    EXPECT_TRUE(Near(Frame(4, 4), kSky)) << "the game clears to its own colour again";
}

TEST_F(TransparentScreenshotWindowTest, ATransparentShotKeepsWhatWasDrawnOverNothingAndTheCameraClearsAsBefore) {
    tool->Screenshot();
    const engine::Texture2D picture = TakePicture();
    ASSERT_EQ(picture.GetWidth(), 512);
    EXPECT_GT(picture.GetPixel(256, 256).r, 0.9f);
    // Nothing was drawn in this corner, and the camera's opaque background must not appear there.
    EXPECT_FLOAT_EQ(picture.GetPixel(4, 4).a, 0.0f) << "only depth was cleared";
    EXPECT_EQ(camera->GetClearFlags(), engine::CameraClearFlags::SolidColor);
    world->Step();
    // The camera's solid colour clear has to fill the window again after a shot that cleared depth
    // only.
    EXPECT_TRUE(Near(Frame(4, 4), kSky));
}

}  // namespace
}  // namespace game
