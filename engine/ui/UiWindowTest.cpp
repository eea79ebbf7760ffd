// The UI drawn through OpenGL in a real window (the test script runs these under Xvfb): the fixture canvas's
// screenshot shows its text, images, filled bar and grid where their rectangles are. The same canvas is checked
// headless first, so a failure here is about drawing, not layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/fixtures/FixtureCanvas.h"

namespace engine {
namespace {

// At this size the fixture canvas scales by a third, so three canvas units make one pixel.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A rectangle's screen box (overlay: world units are pixels).
Rect ScreenBox(const Graphic& g) {
    Vector3 c[4];
    g.GetRectTransform()->GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

TEST(UiHeadlessFixtureTest, FixtureCanvasLaysOutForTheReferenceScreen) {
    engine::testing::TestWorld world;
    testing::TestAssets assets;
    testing::SetScreenSize(kWidth, kHeight);
    auto f = testing::FixtureCanvas::Build(assets);
    world.Step();
    EXPECT_NEAR(f.canvas->GetScaleFactor(), 1.0f / 3, 1e-5f);
    // The grid's 3 × 2 cells: 3 × 120 + 2 × 30 wide, in canvas units.
    const Rect first = ScreenBox(*f.cells[0]), last = ScreenBox(*f.cells[5]);
    // Cells run row by row from the top left, so cells 0 and 5 are opposite corners of the grid.
    // Multiplying by 3 turns pixels back into canvas units.
    EXPECT_NEAR((last.xMax() - first.xMin()) * 3, 420, 1e-2f);
    EXPECT_NEAR((first.yMax() - last.yMin()) * 3, 280, 1e-2f);
    const UIDrawList& list = UISystem::Get().BuildDrawList();
    EXPECT_EQ(list.CommandsOf(f.coins->GetObjectId()).size(), 2u);  // glyphs, then the coin
    EXPECT_GT(f.title->GetGenerator().GetQuads().size(), 14u);
}

class UiWindowTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, but TearDown still runs, with world_ null.
    void SetUp() override {
        if (!engine::testing::TestWorld::HasDisplay())
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        world_ = std::make_unique<testing::TestWorld>();
        world_->OpenWindow(kWidth, kHeight);
        // Without this, a world that stayed headless would fail later as wrong pixels rather than
        // as a missing window.
        ASSERT_FALSE(RenderSystem::Get().IsHeadless());
    }
    void TearDown() override {
        // The world goes first, so the assets that the fixture was built from last through its
        // teardown.
        world_.reset();
        assets_.Clear();
    }
    // Takes the picture the long way round, through a PNG in the world's data folder and back into
    // a texture. The checks are non-fatal because googletest's fatal ones need a function that
    // returns void.
    Texture2D Shot() {
        auto path = world_->DataDir() / "ui.png";
        EXPECT_TRUE(Screenshot::CaptureToFile(path));
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first argument keep this from being read as a function
        // declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        Texture2D image;
        EXPECT_TRUE(image.LoadImage(bytes));
        return image;
    }
    // Compares one pixel, with the position cut to whole numbers. The tolerance of 0.03 is about 7
    // steps of 255, and alpha is not compared.
    static void ExpectColor(const Texture2D& image, Vector2 at, Color expected, const char* what) {
        const Color c = image.GetPixel(int(at.x), int(at.y));
        EXPECT_NEAR(c.r, expected.r, 0.03f) << what << " at " << at;
        EXPECT_NEAR(c.g, expected.g, 0.03f) << what << " at " << at;
        EXPECT_NEAR(c.b, expected.b, 0.03f) << what << " at " << at;
    }

    testing::TestAssets assets_;
    // A pointer, because the world is only created once a display is known to exist.
    std::unique_ptr<testing::TestWorld> world_;
};

TEST_F(UiWindowTest, FixtureCanvasShowsTextImagesTheFilledBarAndTheGrid) {
    using F = testing::FixtureCanvas;
    auto f = F::Build(assets_);
    world_->Step(2);
    Texture2D image = Shot();
    // Fatal, since every position below is worked out for this image size.
    ASSERT_EQ(image.GetWidth(), kWidth);
    ASSERT_EQ(image.GetHeight(), kHeight);

    ExpectColor(image, {3, 3}, F::kBackdrop, "backdrop");
    ExpectColor(image, ScreenBox(*f.badge).center(), F::kBadge, "badge");
    const Rect badge = ScreenBox(*f.badge);
    // The outline is drawn outside the badge's box, so the sample is taken just past its right
    // edge.
    ExpectColor(image, {badge.xMax() + 1.5f, badge.center().y}, Color::white(), "badge outline");

    const Rect bar = ScreenBox(*f.barBack);
    // The samples at 30% and 80% of the width lie well to either side of where the fill ends, so a
    // blended edge pixel is not hit.
    ExpectColor(image, {bar.x + bar.width * 0.3f, bar.center().y}, F::kBarFill, "filled part");
    ExpectColor(image, {bar.x + bar.width * 0.8f, bar.center().y}, F::kBarBack, "empty part");

    for (Image* cell : f.cells)
        ExpectColor(image, ScreenBox(*cell).center(), F::kCell, "grid cell");
    const Rect c0 = ScreenBox(*f.cells[0]), c1 = ScreenBox(*f.cells[1]);
    // The 30 unit gap is 10 pixels wide here, so its middle is 5 pixels from both cells.
    ExpectColor(image, {(c0.xMax() + c1.xMin()) / 2, c0.center().y}, F::kBackdrop, "gap between cells");

    // The title's box holds light glyph pixels on the backdrop; the coin line holds yellow and gold ones.
    auto count = [&](const Rect& box, auto pred) {
        int n = 0;
        for (int y = int(box.yMin()); y < int(box.yMax()); ++y)
            for (int x = int(box.xMin()); x < int(box.xMax()); ++x)
                n += pred(image.GetPixel(x, y)) ? 1 : 0;
        return n;
    };
    // A count above a threshold, rather than exact pixels, leaves room for differences in how
    // glyphs are rasterised.
    const int light = count(ScreenBox(*f.title), [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; });
    EXPECT_GT(light, 150) << "the title shows no glyphs";
    const int yellow = count(ScreenBox(*f.coins), [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f; });
    EXPECT_GT(yellow, 40) << "the coin line shows neither its digits nor its sprite";
}

TEST_F(UiWindowTest, WorldCanvasLabelDrawsWhereItsCameraSeesIt) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    // Ten units back from the plane the label stands on.
    camGo->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = camGo->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    GameObject* labelGo = GameObject::Create("Label");
    auto* canvas = labelGo->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    RectTransform* rt = canvas->GetRectTransform();
    rt->SetSizeDelta(Vector2(100, 100));
    // 100 units at a scale of 0.01 make a label one world unit square, so around (2, 1) it spans x
    // from 1.5 to 2.5.
    rt->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    rt->SetPosition(Vector3(2, 1, 0));
    auto* image = testing::MakeFill("Back", rt)->GetGameObject()->AddComponent<Image>();
    image->SetColor(Color(1, 0, 1, 1));
    world_->Step(2);
    Texture2D shot = Shot();
    // The camera itself works out where to look, so the test holds whatever its projection
    // settings are.
    const Vector3 centre = camera->WorldToScreenPoint(Vector3(2, 1, 0));
    ExpectColor(shot, Vector2(centre.x, centre.y), Color(1, 0, 1, 1), "label");
    // Half a unit from the centre is the label's edge: a little further out is the camera's background.
    const Vector3 outside = camera->WorldToScreenPoint(Vector3(2.7f, 1, 0));
    ExpectColor(shot, Vector2(outside.x, outside.y), Color(0.2f, 0.2f, 0.2f, 1), "around the label");
}

}  // namespace
}  // namespace engine
