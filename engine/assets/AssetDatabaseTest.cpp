/*
 * Checks content loading end to end against fixture files: images with import settings, an atlas,
 * a sound and files that fail. Each test starts by pointing the content root at the fixtures, then
 * loads through Resources or directly through the database. The test world's log is part of the
 * result, since recoverable content errors show up there and not in return values.
 */
#include "engine/assets/AssetDatabase.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class AssetDatabaseTest : public ::testing::Test {
protected:
    // `world` is a member, so it is already constructed when this body sets the root.
    AssetDatabaseTest() { ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/assets/fixtures"); }
    AssetDatabase& Assets() { return ContentSystem::Get().Assets(); }
    testing::TestWorld world;
};

TEST_F(AssetDatabaseTest, AnImageGivesItsTextureAndAWholeSprite) {
    auto* sprite = Resources::Load<Sprite>("Icons/Star");
    ASSERT_NE(sprite, nullptr);
    Texture2D* texture = sprite->GetTexture();
    ASSERT_NE(texture, nullptr);
    // Pointer equality shows that both requests were served from one cached load of the file.
    EXPECT_EQ(Resources::Load<Texture2D>("Icons/Star"), texture);
    EXPECT_EQ(Resources::Load("Icons/Star"), texture);  // the texture is the main asset
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 2, 2));
    // The built-in default is (0.5, 0.5), so this value proves that the settings file was applied.
    EXPECT_EQ(sprite->GetPivot(), Vector2(0.5f, 0));
    // Import settings beside the file; an unknown one is reported, the others apply.
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_EQ(texture->GetWrapMode(), TextureWrapMode::Mirror);
    // One message despite several loads, because the settings are read only when the file first
    // enters the cache.
    EXPECT_EQ(world.LogCount("Content error in 'resources/Icons/Star.png.json': 'colour': unknown setting"), 1);
    EXPECT_EQ(Resources::LoadAll<Sprite>("Icons").size(), 1u);
}

TEST_F(AssetDatabaseTest, ImportSettingsCutAnAtlasIntoNamedSprites) {
    const auto& objects = Assets().LoadFile("sprites/atlas.png");
    ASSERT_EQ(objects.size(), 3u);  // the texture, "white" and "black"; "outside" does not fit
    auto* texture = dynamic_cast<Texture2D*>(objects[0].Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetFilterMode(), FilterMode::Point);
    EXPECT_EQ(texture->GetWrapMode(), TextureWrapMode::Clamp);
    const AssetMatch sprite{"Sprite", &field_detail::PickAsset<Sprite>};
    auto* white = static_cast<Sprite*>(AssetDatabase::Pick(objects, sprite, "white"));
    auto* black = static_cast<Sprite*>(AssetDatabase::Pick(objects, sprite, "black"));
    ASSERT_TRUE(white && black);
    EXPECT_EQ(white->GetBounds().size(), Vector3(1, 1, 0));  // 4 pixels at 4 pixels per unit
    EXPECT_EQ(white->GetPivot(), Vector2(0, 0));
    // The sprite starts at x = 4, right of the four-pixel-wide "white", so the pixel read below is
    // its first column.
    EXPECT_EQ(black->GetRect(), Rect(4, 0, 4, 4));
    EXPECT_EQ(black->GetBorder(), Vector4(1, 1, 1, 1));
    EXPECT_EQ(Color32(texture->GetPixel(int(black->GetRect().x), 0)), Color32(0, 0, 0, 255));
    EXPECT_EQ(world.LogCount("sprite 'outside': The sprite's rect lies outside the texture 'atlas'"), 1);
}

TEST_F(AssetDatabaseTest, SoundFilesLoadThroughTheAudioModule) {
    const auto& objects = Assets().LoadFile("sounds/beep.wav");
    ASSERT_EQ(objects.size(), 1u);
    auto* clip = dynamic_cast<AudioClip*>(objects[0].Get());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetFrequency(), 8000);
    // At 8000 samples per second, 800 samples are a tenth of a second.
    EXPECT_EQ(clip->GetSamples(), 800);
}

TEST_F(AssetDatabaseTest, AFileThatCannotBeLoadedIsReportedOnce) {
    std::string error;
    // Passing `error` sends the reason to the caller instead of the log, which the last count
    // relies on.
    EXPECT_TRUE(Assets().LoadFile("templates/Nope.json", &error).empty());
    EXPECT_NE(error.find("the file cannot be read"), std::string::npos);
    EXPECT_TRUE(Assets().LoadFile("templates/Broken.json").empty());
    // The second call meets the stored failure and stays silent, which keeps the count at one.
    EXPECT_TRUE(Assets().LoadFile("templates/Broken.json").empty());
    EXPECT_EQ(world.LogCount("Content error in 'templates/Broken.json': the file is not valid JSON"), 1);
    EXPECT_TRUE(Assets().LoadFile("x.holo").empty());
    EXPECT_EQ(world.LogCount("cannot be read"), 1);
}

}  // namespace
}  // namespace engine
