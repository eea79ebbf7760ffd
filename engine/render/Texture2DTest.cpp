/*
 * Checks the row order of decoded images, the wrap modes, the readable flag and when the version
 * grows. Most cases use a 4 × 1 texture whose red value equals its column, so a wrong index shows
 * up as a wrong colour.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "SourcePaths.h"
#include "engine/core/Errors.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty list, which LoadImage then refuses.
std::vector<uint8_t> FixtureBytes(const char* name) {
    std::ifstream in(std::string(FW_SOURCE_DIR "/engine/assets/fixtures/sprites/") + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A 4 × 1 texture whose red channel is the column, so a sample tells which texel it took.
Texture2D Row() {
    Texture2D t(4, 1);
    std::vector<Color32> pixels;
    for (uint8_t x = 0; x < 4; ++x)
        pixels.emplace_back(x, 0, 0, 255);
    t.SetPixels32(pixels);
    return t;
}

TEST(Texture2D, LoadImageStoresRowsFromTheBottom) {
    Texture2D t;
    const uint64_t before = t.GetVersion();
    // Fatal on failure, because the checks below index pixels that exist only after a successful
    // load.
    ASSERT_TRUE(t.LoadImage(FixtureBytes("dot.png")));
    EXPECT_EQ(t.GetWidth(), 4);
    EXPECT_EQ(t.GetHeight(), 2);
    EXPECT_GT(t.GetVersion(), before);
    // The file's top row is red with a green last pixel; its bottom row is blue.
    EXPECT_EQ(Color32(t.GetPixel(0, 0)), Color32(0, 0, 255, 255));
    EXPECT_EQ(Color32(t.GetPixel(0, 1)), Color32(255, 0, 0, 255));
    EXPECT_EQ(Color32(t.GetPixel(3, 1)), Color32(0, 255, 0, 255));
    // Index 7 is row 1 × width 4 + column 3, the same pixel as the line above.
    EXPECT_EQ(t.GetPixels32()[7], Color32(0, 255, 0, 255));
}

TEST(Texture2D, BytesThatAreNotAnImageLeaveTheTextureAsItWas) {
    Texture2D t = Row();
    const uint64_t version = t.GetVersion();
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(t.LoadImage(junk));
    // Empty input is refused before the decoder is called, unlike the junk bytes.
    EXPECT_FALSE(t.LoadImage({}));
    EXPECT_EQ(t.GetWidth(), 4);
    EXPECT_EQ(t.GetVersion(), version);
}

TEST(Texture2D, CoordinatesOutsideWrapAsTheWrapModeSays) {
    // Each case gives a column outside or beyond the row and the texel it must land on. For
    // example, Repeat takes -3 to -3 + 4 = 1, and Mirror takes -1 to 7 in its period of 8, which
    // mirrors to 0.
    struct Case {
        TextureWrapMode mode;
        int x;
        int texel;
    } cases[] = {
        {TextureWrapMode::Repeat, -1, 3},    {TextureWrapMode::Repeat, 5, 1},      {TextureWrapMode::Repeat, -3, 1},
        {TextureWrapMode::Clamp, -1, 0},     {TextureWrapMode::Clamp, 5, 3},       {TextureWrapMode::Mirror, -1, 0},
        {TextureWrapMode::Mirror, 5, 2},     {TextureWrapMode::Mirror, -3, 2},     {TextureWrapMode::MirrorOnce, -3, 2},
        {TextureWrapMode::MirrorOnce, 5, 3}, {TextureWrapMode::MirrorOnce, -9, 3},
    };
    Texture2D t = Row();
    for (const auto& c : cases) {
        t.SetWrapMode(c.mode);
        // The row is one pixel high, so y stays 0 in every mode and only x is tested. The message
        // names the mode and column that failed.
        EXPECT_EQ(Color32(t.GetPixel(c.x, 0)).r, c.texel) << int(c.mode) << " at " << c.x;
    }
}

TEST(Texture2D, ReadingNeedsAReadableTextureAndWritingGrowsTheVersion) {
    Texture2D t = Row();
    t.SetName("pattern");
    EXPECT_EQ(t.GetPixels(1, 0, 2, 1).size(), 2u);
    // The block starts at column 1, so its second pixel is column 2.
    EXPECT_FLOAT_EQ(t.GetPixels(1, 0, 2, 1)[1].r, 2 / 255.0f);
    // Columns 3 and 4 are asked for, and 4 is past the end.
    EXPECT_THROW(t.GetPixels(3, 0, 2, 1), ArgumentError);
    // u = 0.5 gives 0.5 × 4 - 0.5 = 1.5, halfway between columns 1 and 2. v = 0.5 falls exactly on
    // the single row, so the row above has no weight.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 1.5f / 255.0f, 1e-6f);
    t.SetReadable(false);
    EXPECT_THROW(t.GetPixel(0, 0), InvalidOperationError);
    EXPECT_THROW(t.GetPixels32(), InvalidOperationError);
    EXPECT_EQ(t.RawPixels().size(), 4u);  // uploading is not reading
    const uint64_t version = t.GetVersion();
    // The texture is still unreadable here: the flag stops reads, not writes.
    t.SetPixel(0, 0, Color::white());
    EXPECT_GT(t.GetVersion(), version);
    EXPECT_EQ(t.RawPixels()[0], Color32(255, 255, 255, 255));
    // Three pixels are given where the texture holds four.
    EXPECT_THROW(t.SetPixels32(std::vector<Color32>(3)), ArgumentError);
}

}  // namespace
}  // namespace engine
