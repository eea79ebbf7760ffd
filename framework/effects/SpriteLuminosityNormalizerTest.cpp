/*
 * Checks the grey level that ends up on a renderer's property block or an image's material, for
 * sprites built from small textures of known colours. Most tests show a sprite, step the world so
 * that the component starts, and compare the result with the default line grey = 1.5 - 2 L. The
 * others change the sprite or the texture's readability and call Recalculate by hand, which shows
 * what is cached and what is not.
 */
#include "framework/effects/SpriteLuminosityNormalizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Color32;
using engine::testing::TestWorld;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// Builds the sprites and objects for the tests. Textures, sprites and materials go through
// `assets`, while `normalizer` points at the component added by the latest Show.
class SpriteLuminosityNormalizerTest : public ::testing::Test {
protected:
    // A texture of `pixels` in one row, and a sprite of all of it.
    engine::Sprite* SpriteOf(const std::vector<Color32>& pixels, const std::string& name = "Card") {
        auto* texture = assets.Keep(engine::ObjectStore::Create<engine::Texture2D>(int(pixels.size()), 1));
        texture->SetName(name);
        texture->SetPixels32(pixels);
        return assets.Keep(engine::Sprite::Create(texture, engine::Rect(0, 0, float(pixels.size()), 1), {0.5f, 0.5f}));
    }
    // A sprite renderer showing `sprite` with a normalizer on the same object.
    engine::SpriteRenderer* Show(engine::Sprite* sprite, const std::string& fields = "{}") {
        engine::GameObject* go = engine::GameObject::Create("Character");
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        // The normalizer is added after the renderer has its sprite, so its Start finds both on
        // the same object.
        normalizer = TestComponents::Add<SpriteLuminosityNormalizer>(*go, fields);
        return renderer;
    }
    static float Grey(const engine::SpriteRenderer* renderer) {
        const engine::MaterialPropertyBlock* block = renderer->GetPropertyBlockOrNull();
        // -100 lies far from the levels expected here, so a renderer that never got a block fails
        // the comparison instead of passing by chance.
        return block ? block->GetFloat(SpriteLuminosityNormalizer::GreyscaleLuminosityID) : -100.0f;
    }

    TestWorld world;
    engine::testing::TestAssets assets;
    SpriteLuminosityNormalizer* normalizer = nullptr;
};

TEST_F(SpriteLuminosityNormalizerTest, TheGreyLevelFollowsTheSpritesAverageLuminosity) {
    struct Case {
        const char* name;
        std::vector<Color32> pixels;
        const char* fields;
        float grey;
    };
    const Color32 faint{255, 255, 255, 25};  // alpha below 0.1: left out
    // 26 / 255 is about 0.102 and counts, while 25 / 255 is about 0.098 and does not. Beside three
    // black pixels this white one gives L = 1/4, hence 1.5 - 0.5 = 1.0 with the defaults and 1 -
    // 0.25 = 0.75 with ends 1 and 0.
    const Color32 justSeen{255, 255, 255, 26};
    // Defaults: grey = 1.5 - 2 L.
    const Case cases[] = {
        {"black", {kBlack, kBlack}, "{}", 1.5f},
        {"white", {kWhite, kWhite}, "{}", -0.5f},
        {"transparent", {{255, 255, 255, 0}, {0, 0, 0, 0}}, "{}", 0.5f},
        // Red, green and blue weigh 0.2126 + 0.7152 + 0.0722 = 1 together: L = 1/3.
        {"primaries and a faint pixel",
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, faint},
         "{}",
         1.5f - 2.0f / 3.0f},
        {"a pixel at the alpha threshold", {justSeen, kBlack, kBlack, kBlack}, "{}", 1.0f},
        {"own ends",
         {justSeen, kBlack, kBlack, kBlack},
         R"({"luminosityForBlack": 1, "luminosityForWhite": 0})",
         0.75f},
    };
    // The cases share the fixture's world, but each makes its own sprite, so no case reads the
    // average cached by the one before. In the transparent case no pixel counts, so L is 0.5 and
    // the grey 1.5 - 1 = 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SpriteRenderer* renderer = Show(SpriteOf(c.pixels), c.fields);
        world.Step();
        EXPECT_NEAR(Grey(renderer), c.grey, 1e-4f);
    }
}

TEST_F(SpriteLuminosityNormalizerTest, SpritesCutFromOneTextureEachGetTheirOwnLevel) {
    auto* atlas = assets.Keep(engine::ObjectStore::Create<engine::Texture2D>(4, 2));
    // Both rows are two black pixels followed by two white ones, so the left 2 x 2 half is all
    // black and the right half all white. A cache keyed by texture would give the two sprites the
    // same level.
    atlas->SetPixels32(std::vector<Color32>{kBlack, kBlack, kWhite, kWhite, kBlack, kBlack, kWhite, kWhite});
    engine::Sprite* dark = assets.Keep(engine::Sprite::Create(atlas, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}));
    engine::Sprite* light = assets.Keep(engine::Sprite::Create(atlas, engine::Rect(2, 0, 2, 2), {0.5f, 0.5f}));
    engine::SpriteRenderer* a = Show(dark);
    engine::SpriteRenderer* b = Show(light);
    world.Step();
    EXPECT_NEAR(Grey(a), 1.5f, 1e-4f);
    EXPECT_NEAR(Grey(b), -0.5f, 1e-4f);
}

TEST_F(SpriteLuminosityNormalizerTest, RecalculateFollowsANewSprite) {
    engine::SpriteRenderer* renderer = Show(SpriteOf({kBlack}));
    world.Step();
    renderer->SetSprite(SpriteOf({kWhite}));
    // Setting the sprite does not reach the normalizer by itself; this call reads the new one,
    // whose L = 1 moves the grey from 1.5 to -0.5.
    normalizer->Recalculate();
    EXPECT_NEAR(Grey(renderer), -0.5f, 1e-4f);
}

TEST_F(SpriteLuminosityNormalizerTest, AnUnreadableTextureCountsAsMidGreyAndWarnsEachTime) {
    engine::Sprite* sprite = SpriteOf({kBlack}, "Locked");
    sprite->GetTexture()->SetReadable(false);
    engine::SpriteRenderer* renderer = Show(sprite);
    world.Step();
    const std::string warning =
        "[LuminosityNormalizer] Texture 'Locked' is not readable! Enable Read/Write in the texture import settings.";
    // The pixel is black, so 0.5 rather than 1.5 shows that the stand-by luminosity of 0.5 was
    // used: 1.5 - 2 * 0.5.
    EXPECT_NEAR(Grey(renderer), 0.5f, 1e-4f);
    EXPECT_EQ(world.LogCount(warning), 1);
    normalizer->Recalculate();
    // The unreadable branch returns before the cache is written, so the second call reaches the
    // warning again.
    EXPECT_EQ(world.LogCount(warning), 2);
    // Readable again: nothing was cached for it.
    sprite->GetTexture()->SetReadable(true);
    normalizer->Recalculate();
    EXPECT_NEAR(Grey(renderer), 1.5f, 1e-4f);
}

TEST_F(SpriteLuminosityNormalizerTest, OnAnImageItSetsTheMaterialsThatHaveTheProperty) {
    engine::RectTransform* rect = engine::RectTransform::CreateObject("Card");
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(SpriteOf({kWhite}));
    engine::Material* effects = assets.Keep(engine::Material::Create(engine::Shader::Find("Sprites/Default")));
    // The material is in place before the world steps, because Start writes to the materials the
    // image has at that moment.
    image->SetMaterial(effects);
    TestComponents::Add<SpriteLuminosityNormalizer>(*rect->GetGameObject(), "{}");

    engine::RectTransform* plainRect = engine::RectTransform::CreateObject("Plain");
    auto* plain = plainRect->GetGameObject()->AddComponent<engine::Image>();
    plain->SetSprite(SpriteOf({kBlack}));
    TestComponents::Add<SpriteLuminosityNormalizer>(*plainRect->GetGameObject(), "{}");
    world.Step();
    EXPECT_NEAR(effects->GetFloat(SpriteLuminosityNormalizer::GreyscaleLuminosityID), -0.5f, 1e-4f);
    // The UI's shared default material has no grey level: it is left as it is.
    engine::Material* shared = plain->GetMaterialForRendering();
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->HasProperty(SpriteLuminosityNormalizer::GreyscaleLuminosityID));
    // Also looks at the stored values, so a write made without the HasProperty check would show up
    // here.
    EXPECT_FALSE(shared->GetProperties().Has(SpriteLuminosityNormalizer::GreyscaleLuminosityID));
}

}  // namespace
}  // namespace game
