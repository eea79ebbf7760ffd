// Rich-text markup: each tag's effect, nesting and closing, inline sprites, and malformed tags kept as text.
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include "engine/math/Color32.h"

namespace engine {
namespace {

// One character per letter of a compact description: the character, then B (bold), I (italic), the size and
// a colour mark ('r' red, 'b' blue, 'h' half-transparent red, '-' none).
std::string Describe(const std::vector<RichTextElement>& elements) {
    // The marks come in a fixed order, so a bold red letter at size 20 reads "aB20r ", with a
    // space closing each character.
    std::string out;
    for (const RichTextElement& e : elements) {
        if (e.kind == RichTextElement::Kind::Sprite) {
            // Sprites show a name or '#' and an index, without style marks and without the closing
            // space.
            out += "[" + (e.spriteName.empty() ? "#" + std::to_string(e.spriteIndex) : e.spriteName) + "]";
            continue;
        }
        out += e.character == U'\n' ? std::string("\\n") : RichText::EncodeUtf8(std::u32string(1, e.character));
        if (e.style.bold) out += "B";
        if (e.style.italic) out += "I";
        // 14 is the default size of RichTextStyle, so only sizes changed by a tag appear.
        if (e.style.size != 14) out += std::to_string(int(e.style.size));
        if (e.style.tagColor) {
            const Color c = e.style.color;
            // Blue is tested first, then alpha, and any other tagged colour counts as red. A case
            // with further colours would need more marks here.
            if (c.b > 0.9f)
                out += "b";
            else if (c.a < 0.9f)
                out += "h";
            else
                out += "r";
        }
        out += " ";
    }
    return out;
}

// Pairs the markup with the compact form that Describe must give for it.
struct ParseCase {
    const char* text;
    const char* expected;
};

TEST(RichTextTest, TagsStyleTheCharactersTheyEnclose) {
    // In the nested colour case, closing blue brings red back for the "c". The unclosed cases show
    // that an open tag simply lasts to the end.
    const ParseCase cases[] = {
        {"ab", "a b "},
        {"<b>a</b>b", "aB b "},
        {"<i><b>a</i>b</b>c", "aBI bB c "},
        {"<color=#FF000080>a</color>b", "ah b "},
        {"<color=red>a<color=#00f>b</color>c</color>", "ar bb cr "},
        {"<color=\"red\">a", "ar "},
        {"<size=20>a</size>b", "a20 b "},
        {"<size=150%>a<size=+6>b</size></size>", "a21 b27 "},
        {"a<br>b", "a \\n b "},
        {"<B>a</B>", "aB "},
        {"x<sprite name=coin>y", "x [coin]y "},
        {"<sprite name=\"coin\">", "[coin]"},
        {"<sprite=2>", "[#2]"},
        {"<sprite index=1>", "[#1]"},
        {"<color=red>unclosed", "ur nr cr lr or sr er dr "},
        {"Привет", "П р и в е т "},
    };
    RichTextStyle base;
    for (const ParseCase& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.text, base)), c.expected) << c.text;
}

TEST(RichTextTest, AnythingThatIsNoWellFormedTagStaysText) {
    // In the last case the bold tag is still open when "</color>" is refused, so the letters of
    // that refused tag come out bold too.
    const ParseCase cases[] = {
        {"a < b", "a   <   b "},
        {"</b>x", "< / b > x "},
        {"<b", "< b "},
        {"<color=nope>x", "< c o l o r = n o p e > x "},
        {"<size=0>x", "< s i z e = 0 > x "},
        {"<wave>x", "< w a v e > x "},
        {"<sprite>", "< s p r i t e > "},
        {"<b>a</color>", "aB <B /B cB oB lB oB rB >B "},
    };
    RichTextStyle base;
    for (const ParseCase& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.text, base)), c.expected) << c.text;
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", base, false)), "< b > x < / b > ");
}

TEST(RichTextTest, ColoursAndStrippingReadWhatAPlayerSees) {
    Color c;
    // The pairs are 51, 102, 153 and 128 out of 255, hence 0.2, 0.4, 0.6 and about half.
    ASSERT_TRUE(RichText::ParseColor("#33669980", c));
    EXPECT_NEAR(c.r, 0.2f, 1e-6f);
    EXPECT_NEAR(c.g, 0.4f, 1e-6f);
    EXPECT_NEAR(c.b, 0.6f, 1e-6f);
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(RichText::ParseColor("#fa0", c));
    EXPECT_EQ(Color32(c), Color32(255, 170, 0, 255));
    ASSERT_TRUE(RichText::ParseColor("Orange", c));
    EXPECT_EQ(Color32(c), Color32(255, 165, 0, 255));
    // Five digits match none of the four accepted lengths, and 'G' is no hex digit.
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
    EXPECT_FALSE(RichText::ParseColor("#GGGGGG", c));
    // The space before the sprite belongs to the text, so it remains in front of the "!".
    EXPECT_EQ(RichText::StripTags("<b>Buy</b> <color=yellow>100</color> <sprite name=coin>!"), "Buy 100 !");
    // 0xff can start no UTF-8 sequence, so it alone is replaced and the "z" is kept.
    EXPECT_EQ(RichText::DecodeUtf8("a\xffz"), U"a\uFFFDz");
}

}  // namespace
}  // namespace engine
