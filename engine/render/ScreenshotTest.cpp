/*
 * Checks the row order of PNG encoding and what captures and pixel reads do without a window. The
 * encoding test decodes its output with Texture2D::LoadImage, so a flipped image shows up as a
 * colour in the wrong row. The headless tests create a TestWorld first, because Screenshot goes
 * through the render system.
 */
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

TEST(ScreenshotTest, PngKeepsTheTopRowOnTop) {
    // 2 × 2: red, green on the top row; blue, white below.
    const std::vector<Color32> topDown = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};
    auto png = Screenshot::EncodePNG(2, 2, topDown);
    // The PNG signature is eight bytes long and has the letters PNG in bytes 1 to 3.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    Texture2D decoded;
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(Color32(decoded.GetPixel(0, 1)), Color32(255, 0, 0, 255));  // textures count rows from the bottom
    // The alpha of 128 also shows that the fourth channel survives the round trip.
    EXPECT_EQ(Color32(decoded.GetPixel(1, 0)), Color32(255, 255, 255, 128));

    // A texture goes through the file the same way round.
    Texture2D again;
    ASSERT_TRUE(again.LoadImage(Screenshot::EncodeToPNG(decoded)));
    EXPECT_EQ(again.GetPixels32(), decoded.GetPixels32());
    EXPECT_TRUE(Screenshot::EncodePNG(2, 2, std::vector<Color32>(3)).empty()) << "too few pixels";
}

TEST(ScreenshotTest, HeadlessFrameCaptureWritesNothingAndSaysSo) {
    testing::TestWorld world;
    auto path = world.DataDir() / "shot.png";
    EXPECT_FALSE(Screenshot::CaptureToFile(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(world.LogContains("Screenshot: nothing is drawn without a window"));
}

TEST(ScreenshotTest, HeadlessCameraIntoARenderTextureReadsBackItsClearColour) {
    testing::TestWorld world;
    testing::TestAssets assets;
    auto* cam = GameObject::Create("Shot camera")->AddComponent<Camera>();
    RenderTexture* rt = assets.Keep(RenderTexture::Create(8, 4, 24));
    cam->SetTargetTexture(rt);
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor(Color(0, 0, 0, 0));
    cam->Render();
    Texture2D read(8, 4);
    // Fills all 8 × 4 pixels with a value different from the clear colour, so untouched pixels can
    // be recognised.
    read.SetPixels32(std::vector<Color32>(32, Color32(9, 9, 9, 9)));
    // ReadPixels takes its source from the active texture, so this has to come first.
    RenderTexture::SetActive(rt);
    ASSERT_TRUE(Screenshot::ReadPixels(read, Rect(0, 0, 4, 4), 4, 0));  // into the right half only
    // Source column 0 lands in column 4, so x = 5 comes from source column 1, while x = 1 lies
    // outside the copied area.
    EXPECT_EQ(Color32(read.GetPixel(5, 1)), Color32(0, 0, 0, 0));
    EXPECT_EQ(Color32(read.GetPixel(1, 1)), Color32(9, 9, 9, 9));
    RenderTexture::SetActive(nullptr);
    EXPECT_FALSE(Screenshot::ReadPixels(read, Rect(0, 0, 4, 4), 0, 0)) << "headless, the screen has no pixels";
}

}  // namespace
}  // namespace engine
