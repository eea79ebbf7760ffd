// The sprite effects drawn through OpenGL in a real window (the test script runs these under Xvfb): the grey level
// of two sprites cut from one atlas, the shine band where its location puts it, an outline around a sprite's
// opaque part, the grey level on a UI image, and a scrolling pattern strip of the UI, each checked in the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/PatternScroller.h"
#include "framework/effects/SpriteLuminosityNormalizer.h"
#include "framework/effects/SpriteOutline.h"
#include "framework/effects/SpriteShineAnimation.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

constexpr int kWidth = 480;
constexpr int kHeight = 270;
constexpr int kStripHeight = 60;  // the pattern strip along the bottom of the screen
constexpr int kCardSize = 60;     // the UI card in the top right corner
const Color kBackground{0.1f, 0.1f, 0.1f, 1};

class SpriteEffectsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::testing::TestWorld::HasDisplay())
            GTEST_SKIP() << "no display (the test script runs these under Xvfb)";
        world = std::make_unique<engine::testing::TestWorld>();
        world->OpenWindow(kWidth, kHeight);
        ASSERT_FALSE(engine::RenderSystem::Get().IsHeadless());
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kBackground);
    }
    void TearDown() override {
        world.reset();
        assets.Clear();
    }

    engine::Texture2D* Texture(int width, int height, const std::vector<Color32>& pixels) {
        auto* texture = assets.Keep(engine::ObjectStore::Create<engine::Texture2D>(width, height));
        texture->SetPixels32(pixels);
        texture->SetFilterMode(engine::FilterMode::Point);
        return texture;
    }
    engine::Sprite* SpriteOf(engine::Texture2D* texture, engine::Rect rect, float pixelsPerUnit) {
        return assets.Keep(engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, pixelsPerUnit));
    }
    engine::SpriteRenderer* Place(engine::Sprite* sprite, Vector3 position, engine::Material* material = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("Sprite");
        go->GetTransform()->SetPosition(position);
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        if (material) renderer->SetSharedMaterial(material);
        return renderer;
    }
    engine::Material* Effects(const char* keyword) {
        engine::Material* material = assets.Keep(engine::Material::Create(engine::Shader::Find("Sprites/Default")));
        material->EnableKeyword(keyword);
        return material;
    }
    // The frame as decoded from the PNG the screenshot wrote (pixel (0, 0) at the bottom left).
    engine::Texture2D Shot() {
        const auto path = world->DataDir() / "effects.png";
        EXPECT_TRUE(engine::Screenshot::CaptureToFile(path));
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        engine::Texture2D image;
        EXPECT_TRUE(image.LoadImage(bytes));
        return image;
    }
    // The colour at a world point: the average of the 3 × 3 pixels around where the camera shows it.
    Color At(const engine::Texture2D& image, Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        Color sum(0, 0, 0, 0);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                sum += image.GetPixel(int(p.x) + dx, int(p.y) + dy);
        return sum / 9.0f;
    }
    static void ExpectGrey(Color c, float level, const char* what) {
        EXPECT_NEAR(c.r, level, 0.03f) << what << ": " << c;
        EXPECT_NEAR(c.g, level, 0.03f) << what << ": " << c;
        EXPECT_NEAR(c.b, level, 0.03f) << what << ": " << c;
    }

    engine::testing::TestAssets assets;
    std::unique_ptr<engine::testing::TestWorld> world;
    engine::Camera* camera = nullptr;
};

TEST_F(SpriteEffectsWindowTest, TheEffectsShowInTheFrame) {
    // Grey level: a white and a black sprite cut from one atlas, drawn with the grey level on. Each is evened out by
    // its own average: white (L = 1) adds -0.5 and shows mid-grey, black (L = 0) adds 1.5 and shows white.
    const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    engine::Texture2D* atlas = Texture(4, 2, {white, white, black, black, white, white, black, black});
    engine::Material* grey = Effects("GREYSCALE_ON");
    const Vector3 lightAt{-7, 2, 0}, darkAt{-4.5f, 2, 0};
    for (auto [rect, at] : {std::pair{engine::Rect(0, 0, 2, 2), lightAt}, std::pair{engine::Rect(2, 0, 2, 2), darkAt}})
        TestComponents::Add<SpriteLuminosityNormalizer>(*Place(SpriteOf(atlas, rect, 1), at, grey)->GetGameObject(),
                                                        "{}");

    // Shine: a band across a blue sprite at the location the sweep has reached.
    const Color base{0.2f, 0.2f, 0.6f, 1};
    engine::Texture2D* plain = Texture(8, 8, std::vector<Color32>(64, Color32(base)));
    const Vector3 shineAt{-1, 2, 0};
    engine::SpriteRenderer* shining = Place(SpriteOf(plain, engine::Rect(0, 0, 8, 8), 4), shineAt, Effects("SHINE_ON"));
    auto* shine = TestComponents::Add<SpriteShineAnimation>(*shining->GetGameObject(), "{}");
    shine->SetShineEnabled(true);

    // Outline: a green square inside a clear border, once with the outline switched on and once without.
    std::vector<Color32> framed(64, Color32(0, 0, 0, 0));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            framed[size_t(y * 8 + x)] = Color32(0, 200, 0, 255);
    engine::Sprite* square = SpriteOf(Texture(8, 8, framed), engine::Rect(0, 0, 8, 8), 4);
    const Vector3 outlinedAt{2.5f, 2, 0}, bareAt{5.5f, 2, 0};
    engine::SpriteRenderer* outlined = Place(square, outlinedAt);
    TestComponents::Add<SpriteOutline>(*outlined->GetGameObject(), "{}")->EnableOutline(true);
    Place(square, bareAt);

    // Pattern: a strip along the bottom of an overlay canvas, tiled with a red and blue checker every 20 units.
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform* strip = engine::RectTransform::CreateObject("Strip", canvas->GetTransform());
    strip->SetAnchorMin({0, 0});
    strip->SetAnchorMax({1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetAnchoredPosition({0, 0});
    strip->SetSizeDelta({0, float(kStripHeight)});
    engine::RectTransform* pattern = engine::RectTransform::CreateObject("Pattern", strip);
    const Color32 red{230, 20, 20, 255}, blue{20, 20, 230, 255};
    engine::Texture2D* checker = Texture(2, 2, {red, blue, blue, red});
    pattern->GetGameObject()->AddComponent<engine::RawImage>()->SetTexture(checker);
    TestComponents::Add<PatternScroller>(*pattern->GetGameObject(), R"({"_tileSize": 20})");

    // A UI card with the grey level: the same effects material set on an image, drawn in the overlay. Its white
    // sprite shows mid-grey like the white sprite above.
    engine::RectTransform* card = engine::RectTransform::CreateObject("Card", canvas->GetTransform());
    card->SetAnchorMin({1, 1});
    card->SetAnchorMax({1, 1});
    card->SetPivot({1, 1});
    card->SetAnchoredPosition({-10, -10});
    card->SetSizeDelta({kCardSize, kCardSize});
    auto* cardImage = card->GetGameObject()->AddComponent<engine::Image>();
    cardImage->SetSprite(SpriteOf(Texture(2, 2, std::vector<Color32>(4, white)), engine::Rect(0, 0, 2, 2), 1));
    cardImage->SetMaterial(Effects("GREYSCALE_ON"));
    TestComponents::Add<SpriteLuminosityNormalizer>(*card->GetGameObject(), "{}");

    world->Step(20);
    ASSERT_TRUE(world->Errors().empty()) << world->Errors().front();
    const engine::Texture2D image = Shot();
    ASSERT_EQ(image.GetWidth(), kWidth);
    ASSERT_EQ(image.GetHeight(), kHeight);

    ExpectGrey(At(image, lightAt), 0.5f, "white sprite, evened down");
    ExpectGrey(At(image, darkAt), 1.0f, "black sprite, evened up");

    // The band's centre runs from -0.1 to 1.1 along (u + v) / 2 as the location goes from 0 to 1; the sprite is
    // 2 units square around its position.
    const float location = shining->GetPropertyBlockOrNull()->GetFloat(SpriteShineAnimation::ShineLocationID);
    ASSERT_GT(location, 0.1f);
    ASSERT_LT(location, 0.9f);
    const float centre = -0.1f + 1.2f * location;
    const float away = centre < 0.5f ? 0.9f : 0.1f;
    const Color inBand = At(image, shineAt + Vector3(2 * centre - 1, 2 * centre - 1, 0));
    const Color offBand = At(image, shineAt + Vector3(2 * away - 1, 2 * away - 1, 0));
    EXPECT_NEAR(offBand.r, base.r, 0.03f) << offBand;
    EXPECT_NEAR(offBand.b, base.b, 0.03f) << offBand;
    EXPECT_GT(inBand.r, base.r + 0.5f) << "the shine brightens the band: " << inBand;

    // One texel (a quarter unit) outside the green square: the outline's white, or the background without it.
    const Vector3 justOutside{-0.625f, 0, 0};
    ExpectGrey(At(image, outlinedAt + justOutside), 1.0f, "outline");
    ExpectGrey(At(image, bareAt + justOutside), kBackground.r, "no outline");
    const Color inside = At(image, outlinedAt);
    EXPECT_GT(inside.g, 0.7f) << inside;
    EXPECT_LT(inside.r, 0.1f) << inside;

    // The strip is red and blue in about equal parts, and the pattern stays inside it.
    int reds = 0, blues = 0, samples = 0;
    for (int y = 2; y < kStripHeight - 2; y += 3)
        for (int x = 0; x < kWidth; x += 3, ++samples) {
            const Color c = image.GetPixel(x, y);
            reds += c.r > 0.6f && c.b < 0.3f;
            blues += c.b > 0.6f && c.r < 0.3f;
        }
    EXPECT_GT(reds, samples * 3 / 10) << reds << " of " << samples;
    EXPECT_GT(blues, samples * 3 / 10) << blues << " of " << samples;
    ExpectGrey(Color(image.GetPixel(kWidth / 2, kStripHeight + 10)), kBackground.r, "above the strip");

    const int cardX = kWidth - 10 - kCardSize / 2, cardY = kHeight - 10 - kCardSize / 2;
    ExpectGrey(Color(image.GetPixel(cardX, cardY)), 0.5f, "UI card, evened down");
    ExpectGrey(Color(image.GetPixel(cardX - kCardSize, cardY)), kBackground.r, "beside the card");
}

}  // namespace
}  // namespace game
