// Text: the FreeType glyph atlas (Latin and Cyrillic), line breaking, alignment, truncation, best fit, rich
// text with inline sprites, and the text component's mesh and layout sizes. All headless.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

// Gives each test its own regular and bold font pair and generator. GoogleTest builds a new
// fixture per test, so glyph counts and layout results never carry over from one test to the next.
class TextTest : public ::testing::Test {
protected:
    // Leaves the other settings at their defaults: wrapping, truncation and rich text on, best fit
    // off, the pivot in the centre and one pixel per unit.
    TextGenerationSettings Settings(Vector2 extents, TextAnchor alignment = TextAnchor::UpperLeft) {
        TextGenerationSettings s;
        s.font = &font;
        s.fontSize = 20;
        s.extents = extents;
        s.alignment = alignment;
        return s;
    }
    // Sums the plain advances of the decoded characters, without markup, wrapping or kerning. This
    // gives the tests an expected width worked out independently of the generator.
    float Width(std::string_view text, float size = 20) {
        float w = 0;
        for (char32_t c : RichText::DecodeUtf8(text))
            w += font.GetAdvance(c, size);
        return w;
    }
    // Encloses what the quads cover, which is glyph boxes rather than pen advances. An empty list
    // would give an inside-out rectangle, so callers pass text with visible characters.
    static Rect Bounds(const std::vector<TextQuad>& quads) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const TextQuad& q : quads) {
            x0 = std::min(x0, q.rect.xMin());
            y0 = std::min(y0, q.rect.yMin());
            x1 = std::max(x1, q.rect.xMax());
            y1 = std::max(y1, q.rect.yMax());
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    // Must stay declared before the font: members are initialised in declaration order, and the
    // font's paths are built from it.
    const std::string dir = UISystem::DefaultFontFolder();
    Font font{dir + "/DejaVuSans.ttf", dir + "/DejaVuSans-Bold.ttf"};
    TextGenerator gen;
};

TEST_F(TextTest, GlyphsOfLatinAndCyrillicGoIntoTheAtlasOncePerSize) {
    ASSERT_TRUE(font.IsValid());
    EXPECT_TRUE(font.HasCharacter(U'Я'));
    EXPECT_TRUE(font.HasCharacter(U'ž'));
    // Advances come from the unhinted outlines: they scale exactly with the size.
    EXPECT_NEAR(font.GetAdvance(U'Ж', 28), 2 * font.GetAdvance(U'Ж', 14), 1e-4f);
    EXPECT_GT(font.GetAdvance(U'W', 20, FontStyle::Bold), font.GetAdvance(U'W', 20));

    const FontGlyph g = font.GetGlyph(U'Я', 20, FontStyle::Normal, 2.0f);
    ASSERT_TRUE(g.texture);
    // Rasterised at 40 pixels, measured in 20-unit text: a capital is about 0.73 em tall.
    EXPECT_NEAR(g.box.height, 20 * 0.73f, 1.5f);
    // Only the GetGlyph call counts here; the character checks and advances asked for above put
    // nothing into the atlas.
    EXPECT_EQ(font.GetGlyphCount(), 1);
    font.GetGlyph(U'Я', 20, FontStyle::Normal, 2.0f);
    EXPECT_EQ(font.GetGlyphCount(), 1);
    // The pixel scale is part of what identifies a cached glyph: the same 20-unit letter needs 40
    // pixels at scale 2 but 20 at scale 1, so a second entry appears.
    font.GetGlyph(U'Я', 20, FontStyle::Normal, 1.0f);
    EXPECT_EQ(font.GetGlyphCount(), 2);
    EXPECT_TRUE(font.GetGlyph(U' ', 20).texture == TextureRef());  // a space has no pixels

    // The atlas page holds the coverage in alpha.
    Texture2D* page = font.GetAtlasPage(0);
    ASSERT_NE(page, nullptr);
    int covered = 0;
    // Texture coordinates are fractions of the page, so multiplying by its width and height gives
    // the glyph's first pixel.
    const int x0 = int(g.uv.x * float(page->GetWidth())), y0 = int(g.uv.y * float(page->GetHeight()));
    for (int y = 0; y < int(g.uv.height * float(page->GetHeight())); ++y)
        for (int x = 0; x < int(g.uv.width * float(page->GetWidth())); ++x)
            covered += page->GetPixel(x0 + x, y0 + y).a > 0.5f ? 1 : 0;
    // A loose lower bound: at 40 pixels per em the capital is about 29 pixels tall, so its strokes
    // cover far more than 50 pixels. An empty or misplaced glyph would fail.
    EXPECT_GT(covered, 50);
}

TEST_F(TextTest, LinesBreakAtSpacesAndLongWordsBetweenCharacters) {
    // One spare unit absorbs float rounding but is far too little for another word.
    const float fits = Width("one two") + 1;
    gen.Populate("one two three", Settings(Vector2(fits, 200)));
    // The space at the break belongs to neither line's text.
    EXPECT_EQ(gen.GetLineTexts(), (std::vector<std::string>{"one two", "three"}));
    gen.Populate("one two three\nfour", Settings(Vector2(1000, 200)));
    EXPECT_EQ(gen.GetLineTexts(), (std::vector<std::string>{"one two three", "four"}));
    // With no space to break at, eight letters split 3 + 3 + 2. The half unit of slack is too
    // small to let a fourth letter in.
    gen.Populate("abcdefgh", Settings(Vector2(Width("abc") + 0.5f, 200)));
    EXPECT_EQ(gen.GetLineTexts(), (std::vector<std::string>{"abc", "def", "gh"}));
    // Narrower than a single word, so any wrapping would show up as extra lines.
    auto unwrapped = Settings(Vector2(10, 200));
    unwrapped.wrap = false;
    gen.Populate("one two three", unwrapped);
    EXPECT_EQ(gen.GetLineCount(), 1);
    EXPECT_NEAR(gen.GetPreferredWidth("one two three", unwrapped), Width("one two three"), 1e-3f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockAndTruncationDropsLinesBelow) {
    const Vector2 extents(400, 200);
    // The same string is laid out with three alignments, so the letters' side bearings cancel out
    // when the bounds are subtracted and only the block's shift remains.
    gen.Populate("HH", Settings(extents, TextAnchor::UpperLeft));
    const Rect upperLeft = Bounds(gen.GetQuads());
    gen.Populate("HH", Settings(extents, TextAnchor::LowerRight));
    const Rect lowerRight = Bounds(gen.GetQuads());
    gen.Populate("HH", Settings(extents, TextAnchor::MiddleCenter));
    const Rect middle = Bounds(gen.GetQuads());
    const float lineHeight = font.GetLineHeight(20);
    EXPECT_NEAR(lowerRight.x - upperLeft.x, 400 - Width("HH"), 1e-3f);
    // Local y grows upwards, so the upper block has the larger y. The shift is the free height:
    // the rectangle's 200 less one line.
    EXPECT_NEAR(upperLeft.y - lowerRight.y, 200 - lineHeight, 1e-3f);
    EXPECT_NEAR(middle.x - upperLeft.x, (400 - Width("HH")) / 2, 1e-3f);
    // Local space is centred on the pivot: the top-left line starts at the rectangle's left edge.
    EXPECT_NEAR(upperLeft.x, -200 + font.GetGlyph(U'H', 20).box.x, 1e-3f);

    // Room for two lines and one unit more. The third line is still laid out and counted, but
    // yields no quads while truncation is on.
    auto s = Settings(Vector2(400, lineHeight * 2 + 1));
    gen.Populate("a\nb\nc", s);
    EXPECT_EQ(gen.GetLineCount(), 3);
    EXPECT_EQ(gen.GetVisibleLineCount(), 2);
    EXPECT_EQ(gen.GetQuads().size(), 2u);
    s.truncate = false;
    gen.Populate("a\nb\nc", s);
    EXPECT_EQ(gen.GetQuads().size(), 3u);
    s.truncate = true;
    s.extents.y = lineHeight - 1;  // not even one line fits: nothing shows
    gen.Populate("a", s);
    EXPECT_TRUE(gen.GetQuads().empty());
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    auto s = Settings(Vector2(300, 60));
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    const std::string text = "Collect all the coins";
    gen.Populate(text, s);
    const float size = gen.GetFontSizeUsed();
    // Being strictly inside the range shows that the size came from the search and not from either
    // limit.
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 60);
    auto fixed = s;
    fixed.bestFit = false;
    // Lays the text out at a fixed size and checks the height of all lines as well as truncation.
    // The extra 0.001 allows for float rounding at the 60-unit limit.
    auto fitsAt = [&](float sz) {
        fixed.fontSize = sz;
        gen.Populate(text, fixed);
        return gen.GetSize().y <= 60.001f && gen.GetVisibleLineCount() == gen.GetLineCount();
    };
    EXPECT_TRUE(fitsAt(size));
    // The next whole size must fail, otherwise the search stopped too early.
    EXPECT_FALSE(fitsAt(size + 1));
    // The lower cap fits as well, so best fit must return the cap itself.
    s.maxSize = 12;
    gen.Populate(text, s);
    EXPECT_EQ(gen.GetFontSizeUsed(), 12);
}

TEST_F(TextTest, RichTextSizesColoursAndInlineSprites) {
    testing::TestAssets assets;
    Texture2D* tex = assets.Keep(ObjectStore::Create<Texture2D>(64, 32));
    // The sprite covers the left 32 of the texture's 64 pixels and its full height, hence the
    // expected texture coordinates from 0 to 0.5 across and 0 to 1 up.
    Sprite* coin = assets.Keep(Sprite::Create(tex, Rect(0, 0, 32, 32), Vector2(0.5f, 0.5f)));
    TextSpriteAsset sprites;
    sprites.Add("coin", coin);
    auto s = Settings(Vector2(1000, 200));
    s.sprites = &sprites;
    // Half alpha becomes 128 in the quads' 8-bit colour: 0.5 * 255 = 127.5, rounded up.
    s.color = Color(1, 1, 1, 0.5f);
    gen.Populate("a<size=40>a</size><color=#FF0000>a</color><sprite name=coin>b<sprite name=gem>", s);
    const auto& q = gen.GetQuads();
    ASSERT_EQ(q.size(), 5u);  // three a, the coin, b; the unknown gem shows nothing
    // Size 40 is twice the base size of 20. The tolerance covers glyph boxes that do not scale
    // exactly.
    EXPECT_NEAR(q[1].rect.height, 2 * q[0].rect.height, 1.5f);
    EXPECT_EQ(q[2].color, Color32(255, 0, 0, 128));  // a tag's colour keeps the text's alpha
    EXPECT_TRUE(q[3].sprite);
    EXPECT_TRUE(q[3].texture == TextureRef(tex));
    EXPECT_EQ(q[3].uv, Rect(0, 0, 0.5f, 1));
    EXPECT_NEAR(q[3].rect.width, 20, 1e-3f);  // a square sprite one font size across
    // The pen moved past the sprite.
    EXPECT_GT(q[4].rect.x, q[3].rect.xMax() - 1);
}

TEST_F(TextTest, TextComponentBuildsSectionsAndReportsItsSizeToLayout) {
    engine::testing::TestWorld world;
    testing::TestAssets assets;
    Texture2D* tex = assets.Keep(ObjectStore::Create<Texture2D>(16, 16));
    // The label below gets no sprite asset of its own, so its coin has to come from this default
    // one.
    UISystem::Get().GetDefaultSpriteAsset().Add("coin",
                                                assets.Keep(Sprite::Create(tex, Rect(0, 0, 16, 16), Vector2())));
    Canvas* canvas = testing::MakeCanvas();
    RectTransform* rt = testing::MakeRect("Label", canvas->GetTransform(), {.size = {200, 50}});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("Price: 100 <sprite name=coin>");
    const UIMesh& mesh = text->GetMesh();
    ASSERT_EQ(mesh.sections.size(), 2u);  // the glyph page, then the sprite
    EXPECT_TRUE(mesh.sections[1].texture == TextureRef(tex));
    // "Price:" gives six quads and "100" three; the two spaces give none. With the sprite that
    // makes ten quads of four vertices, 40 in all.
    EXPECT_EQ(mesh.vertices.size(), 4u * (9 + 1));  // nine visible characters and the sprite

    auto* fitter = rt->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The fitter's width is checked only after a world step, which runs the layout.
    world.Step();
    TextGenerator measure;
    // Zero extents do no harm here because the preferred width is measured without wrapping.
    const float expected = measure.GetPreferredWidth(text->GetText(), text->GetGenerationSettings(Vector2()));
    EXPECT_NEAR(rt->GetRect().width, expected, 1e-3f);
    // The fitted width equals the measured one exactly, and the text must still not wrap at it.
    EXPECT_EQ(text->GetGenerator().GetLineCount(), 1);

    text->SetText("Ещё");  // a new text resizes the label on the next update
    world.Step();
    EXPECT_LT(rt->GetRect().width, expected);
    // One quad per letter, so the accented Cyrillic letter counts as a single glyph.
    EXPECT_EQ(text->GetGenerator().GetQuads().size(), 3u);
}

}  // namespace
}  // namespace engine
