/*
 * Lays out text in stages: Measure turns parsed text into sized items, Break groups them into
 * lines, and Populate places the lines and emits quads. Lines are index ranges into the shared
 * items, so Break has to follow every Measure. The preferred size methods run the first two stages
 * on the same members without touching the quads, so afterwards lines and quads may no longer
 * belong together. Positions have y up and the pivot at the origin.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {
namespace {

// Absorbs float rounding, so text given exactly its measured width does not wrap.
constexpr float kFitSlack = 0.001f;

FontStyle StyleOf(bool bold, bool italic) {
    if (bold && italic) return FontStyle::BoldAndItalic;
    if (bold) return FontStyle::Bold;
    if (italic) return FontStyle::Italic;
    return FontStyle::Normal;
}

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

}  // namespace

void TextGenerator::Measure(std::string_view text, const TextGenerationSettings& s, float size) {
    items_.clear();
    Font* font = s.font;
    if (!font) return;
    RichTextStyle base;
    base.color = s.color;
    base.size = s.fontSize;
    base.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    base.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    // Best fit scales every size, tags' included, by the same ratio.
    const float ratio = s.fontSize > 0 ? size / s.fontSize : 1.0f;
    for (const RichTextElement& e : RichText::Parse(text, base, s.richText)) {
        Item item;
        item.size = e.style.size * ratio;
        item.style = StyleOf(e.style.bold, e.style.italic);
        item.color = e.style.color;
        // Untagged text already carries the base alpha; a tag's colour replaced it, so it is
        // multiplied in to let tagged runs fade with the rest.
        if (e.style.tagColor) item.color.a *= s.color.a;
        item.lineHeight = font->GetLineHeight(item.size, item.style);
        item.ascender = font->GetAscender(item.size, item.style);
        if (e.kind == RichTextElement::Kind::Sprite) {
            if (s.sprites)
                item.sprite = e.spriteName.empty() ? s.sprites->Get(e.spriteIndex) : s.sprites->Find(e.spriteName);
            const Rect r = item.sprite ? item.sprite->GetRect() : Rect();
            // Sprites are as tall as the text size and keep their proportions: 32 × 16 at size 20
            // advances 40. One that is not found takes no width.
            item.advance = r.height > 0 ? item.size * r.width / r.height : 0;
        } else {
            item.character = e.character;
            item.advance = e.character == U'\n' ? 0 : font->GetAdvance(e.character, item.size, item.style);
        }
        items_.push_back(item);
    }
}

// Breaks the items into lines; false when a word had to be broken between characters.
bool TextGenerator::Break(const TextGenerationSettings& s) {
    lines_.clear();
    bool wholeWords = true;
    const float maxWidth = s.extents.x;
    size_t start = 0;
    float x = 0;
    // Index of the latest space where the current line may break; SIZE_MAX means there is none.
    size_t lastSpace = SIZE_MAX;
    auto close = [&](size_t end) {
        Line line;
        line.begin = start;
        line.end = end;
        lines_.push_back(line);
    };
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.character == U'\n') {
            close(i);
            // The newline itself belongs to no line.
            start = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // The test on `start` gives an item wider than the rectangle a line of its own, with no
        // empty line before it.
        if (s.wrap && i > start && x + item.advance > maxWidth + kFitSlack) {
            if (IsSpace(item.character)) {
                close(i);  // the space at the break is dropped
                start = i + 1;
                x = 0;
                lastSpace = SIZE_MAX;
                continue;
            }
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                // Breaks at the last space and carries the begun word over. With advances of 10
                // and a width of 40, "ab cd" overflows at d: "ab" is closed, c is carried with x =
                // 10, and d follows it.
                close(lastSpace);
                start = lastSpace + 1;
                x = 0;
                for (size_t k = start; k < i; ++k)
                    x += items_[k].advance;
            } else {
                close(i);
                start = i;
                x = 0;
                // No space to break at, so the word is split before this item; best fit takes that
                // as not fitting.
                wholeWords = false;
            }
            lastSpace = SIZE_MAX;
        }
        if (IsSpace(item.character)) lastSpace = i;
        x += item.advance;
    }
    // Closes the last line, which is empty after a final newline: "a\n" gives two lines. Empty
    // text gives none.
    if (!items_.empty()) close(items_.size());

    const float baseLineHeight = s.font ? s.font->GetLineHeight(s.fontSize, s.fontStyle) : 0;
    const float baseAscender = s.font ? s.font->GetAscender(s.fontSize, s.fontStyle) : 0;
    for (Line& line : lines_) {
        // Keeps centred and right aligned lines placed by their visible part. Those spaces still
        // count towards the line's height below.
        size_t end = line.end;
        while (end > line.begin && IsSpace(items_[end - 1].character))
            --end;  // trailing spaces take no room
        for (size_t k = line.begin; k < end; ++k)
            line.width += items_[k].advance;
        for (size_t k = line.begin; k < line.end; ++k) {
            line.height = std::max(line.height, items_[k].lineHeight);
            line.ascender = std::max(line.ascender, items_[k].ascender);
        }
        // A blank line has no items to take a height from, so the base font and size supply it.
        if (line.begin == line.end) {
            line.height = baseLineHeight;
            line.ascender = baseAscender;
        }
    }
    return wholeWords;
}

void TextGenerator::Populate(std::string_view text, const TextGenerationSettings& s) {
    quads_.clear();
    visibleLines_ = 0;
    size_ = Vector2(0, 0);
    sizeUsed_ = s.fontSize;
    if (!s.font) {
        items_.clear();
        lines_.clear();
        return;
    }
    auto totalHeight = [&] {
        float h = 0;
        for (const Line& l : lines_)
            h += l.height * s.lineSpacing;
        return h;
    };
    auto maxWidth = [&] {
        float w = 0;
        for (const Line& l : lines_)
            w = std::max(w, l.width);
        return w;
    };
    // With a minimum above the maximum best fit is skipped and fontSize is used.
    if (s.bestFit && s.maxSize >= s.minSize) {
        // The largest whole size that fits, by bisection (fitting only gets harder as the size grows).
        int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize), best = lo;
        // For sizes 10 to 40 where 22 is the largest that fits, it tries 25 (no), 17 (yes), 21
        // (yes), 23 (no) and 22 (yes).
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            Measure(text, s, float(mid));
            const bool whole = Break(s);
            // Wrapped lines are kept within the width by breaking, so a split word is the sign of
            // too large a size; unwrapped text compares its widest line.
            const bool fits =
                totalHeight() <= s.extents.y + kFitSlack && (s.wrap ? whole : maxWidth() <= s.extents.x + kFitSlack);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        sizeUsed_ = float(best);
    }
    // The last size tried need not be the best one, so items and lines are rebuilt at the chosen
    // size.
    Measure(text, s, sizeUsed_);
    Break(s);
    // Counts all lines, including those truncation hides below.
    size_ = Vector2(maxWidth(), totalHeight());

    // Truncation keeps only whole lines that fit.
    float shownHeight = 0;
    for (const Line& line : lines_) {
        const float h = line.height * s.lineSpacing;
        if (s.truncate && shownHeight + h > s.extents.y + kFitSlack) break;
        shownHeight += h;
        ++visibleLines_;
    }
    // Column and row become 0, 0.5 or 1: MiddleRight is 5, so 5 % 3 = 2 gives 1 across and 5 / 3 =
    // 1 gives 0.5 down.
    const float alignX = float(int(s.alignment) % 3) * 0.5f;
    const float alignY = float(int(s.alignment) / 3) * 0.5f;
    const Rect rect(-s.pivot.x * s.extents.x, -s.pivot.y * s.extents.y, s.extents.x, s.extents.y);
    // Top of the shown block: 40 units of lines centred in a height of 100 start 30 below the top.
    // Lines taller than the rectangle make the gap negative, so bottom aligned text spills over
    // the top.
    float cursor = rect.yMax() - (s.extents.y - shownHeight) * alignY;
    for (int li = 0; li < visibleLines_; ++li) {
        const Line& line = lines_[size_t(li)];
        // The line's tallest ascender sets one baseline shared by runs of different sizes.
        const float baseline = cursor - line.ascender;
        float pen = rect.x + (s.extents.x - line.width) * alignX;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Item& item = items_[k];
            if (item.sprite) {
                const Texture2D* tex = item.sprite->GetTexture();
                if (tex) {
                    TextQuad q;
                    // Sat a little below the baseline, like a capital letter with a descender's depth.
                    q.rect = Rect(pen, baseline - 0.2f * item.size, item.advance, item.size);
                    q.uv = item.sprite->GetUVRect();
                    q.texture = TextureRef(tex);
                    // Sprites keep their own colours and take only the text's alpha.
                    q.color = Color32(Color(1, 1, 1, item.color.a));
                    q.sprite = true;
                    quads_.push_back(q);
                }
            } else if (item.character != 0 && item.character != U'\n' && !IsSpace(item.character)) {
                const FontGlyph g = s.font->GetGlyph(item.character, item.size, item.style, s.scaleFactor);
                if (g.texture) {
                    TextQuad q;
                    q.rect = Rect(pen + g.box.x, baseline + g.box.y, g.box.width, g.box.height);
                    q.uv = g.uv;
                    q.texture = g.texture;
                    q.color = Color32(item.color);
                    quads_.push_back(q);
                }
            }
            // Advances even when no quad was added, which is how spaces take up room.
            pen += item.advance;
        }
        cursor -= line.height * s.lineSpacing;
    }
}

// Covers truncated lines too, and skips items whose character is zero.
std::vector<std::string> TextGenerator::GetLineTexts() const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
        std::u32string chars;
        for (size_t k = line.begin; k < line.end; ++k)
            if (items_[k].character) chars.push_back(items_[k].character);
        out.push_back(RichText::EncodeUtf8(chars));
    }
    return out;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    // Without wrapping only newlines split the text, so the widest paragraph decides.
    s.wrap = false;
    s.bestFit = false;
    Measure(text, s, s.fontSize);
    Break(s);
    float w = 0;
    for (const Line& l : lines_)
        w = std::max(w, l.width);
    return w;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    TextGenerationSettings s = settings;
    // Measured at the set font size, wrapping at extents.x if wrapping is on; extents.y plays no
    // part.
    s.bestFit = false;
    Measure(text, s, s.fontSize);
    Break(s);
    float h = 0;
    for (const Line& l : lines_)
        h += l.height * s.lineSpacing;
    return h;
}

}  // namespace engine
