#pragma once
// Rich-text markup of texts: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N> (also N% and +N/-N),
// <sprite name=X> (or <sprite=N>, the asset's N-th sprite) and <br>, each closed by its </tag> (sprites and breaks
// need none). Tags nest; a closing tag ends the latest open one of its kind. Anything that is not a well-formed
// tag, a closing tag with nothing open included, stays in the text as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// The look of one character.
struct RichTextStyle {
    Color color = Color::white();  ///< from the text, or a colour tag
    float size = 14;               ///< font size, text units
    bool bold = false;             ///< from the text's style or <b>
    bool italic = false;           ///< from the text's style or <i>
    bool tagColor = false;         ///< a colour tag set `color`
};

/// A character or an inline sprite with its look.
struct RichTextElement {
    /// What an element is.
    enum class Kind { Character, Sprite };
    Kind kind = Kind::Character;  ///< what it is
    char32_t character = 0;       ///< the character ('\n' breaks the line)
    std::string spriteName;       ///< the sprite's name (empty when given by index)
    int spriteIndex = -1;         ///< the sprite's index when given by index
    RichTextStyle style;          ///< its look
};

class RichText {
public:
    /// The elements of `text` (UTF-8) starting from `base`; without `richText` every character is literal.
    static std::vector<RichTextElement> Parse(std::string_view text, const RichTextStyle& base, bool richText = true);
    /// The text as a reader sees it, tags removed (sprites left out).
    static std::string StripTags(std::string_view text);
    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "orange", ...); false when neither.
    static bool ParseColor(std::string_view value, Color& color);
    /// The code points of UTF-8 text (a broken sequence reads as U+FFFD).
    static std::u32string DecodeUtf8(std::string_view text);
    /// UTF-8 of code points.
    static std::string EncodeUtf8(std::u32string_view text);
};

}  // namespace engine
