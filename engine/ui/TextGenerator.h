#pragma once
// Lays text out without drawing anything: rich-text parsing, line breaking at spaces (long words break between
// characters), alignment in a rectangle, vertical truncation, best fit, and the quads of glyphs and inline
// sprites in the rectangle's local space. Measuring works headless (only the font files are needed).
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureRef.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Sprite;
class TextSpriteAsset;

/// What a layout is made with.
struct TextGenerationSettings {
    Font* font = nullptr;                          ///< null: nothing is measured or drawn
    float fontSize = 14;                           ///< text units
    FontStyle fontStyle = FontStyle::Normal;       ///< the base style
    Color color = Color::white();                  ///< the base colour (its alpha multiplies colour tags too)
    bool richText = true;                          ///< read markup (else every character is literal)
    TextAnchor alignment = TextAnchor::UpperLeft;  ///< where the block sits in the rectangle
    bool wrap = true;                              ///< break lines at the rectangle's width
    bool truncate = true;                          ///< leave out lines below the rectangle
    float lineSpacing = 1;                         ///< multiplies the line height
    bool bestFit = false;                          ///< pick the largest size in [minSize, maxSize] that fits
    int minSize = 10;                              ///< best fit's smallest size
    int maxSize = 40;                              ///< best fit's largest size
    Vector2 extents{0, 0};                         ///< the rectangle's size
    Vector2 pivot{0.5f, 0.5f};                     ///< the rectangle's pivot (where local (0, 0) is)
    float scaleFactor = 1;                         ///< screen pixels per unit, for sharp glyphs
    const TextSpriteAsset* sprites = nullptr;      ///< where inline sprites are looked up
};

/// A glyph or sprite to draw.
struct TextQuad {
    Rect rect;            ///< local space of the text's rectangle
    Rect uv;              ///< texture coordinates
    TextureRef texture;   ///< atlas page or sprite texture
    Color32 color;        ///< vertex colour (white for sprites, keeping the alpha)
    bool sprite = false;  ///< an inline sprite
};

class TextGenerator {
public:
    /// Lays `text` out; the results below describe it.
    void Populate(std::string_view text, const TextGenerationSettings& settings);

    ///@name Results of the last Populate
    const std::vector<TextQuad>& GetQuads() const { return quads_; }
    /// Lines laid out (those left out by truncation included).
    int GetLineCount() const { return int(lines_.size()); }
    /// Lines shown.
    int GetVisibleLineCount() const { return visibleLines_; }
    /// The characters of each line (tags removed), for checks.
    std::vector<std::string> GetLineTexts() const;
    /// The font size used (the best fit's choice, else the setting).
    float GetFontSizeUsed() const { return sizeUsed_; }
    /// Width of the widest line and height of all lines.
    Vector2 GetSize() const { return size_; }

    ///@name Measuring
    /// Width of the widest line without wrapping.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    /// Height of all lines when wrapped at the settings' width.
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

private:
    struct Item {
        char32_t character = 0;  // 0 for a sprite
        const Sprite* sprite = nullptr;
        float size = 0, advance = 0, lineHeight = 0, ascender = 0;
        FontStyle style = FontStyle::Normal;
        Color color;
    };
    struct Line {
        size_t begin = 0, end = 0;  // items
        float width = 0, height = 0, ascender = 0;
    };
    void Measure(std::string_view text, const TextGenerationSettings& settings, float size);
    bool Break(const TextGenerationSettings& settings);

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<TextQuad> quads_;
    int visibleLines_ = 0;
    float sizeUsed_ = 0;
    Vector2 size_{0, 0};
};

}  // namespace engine
