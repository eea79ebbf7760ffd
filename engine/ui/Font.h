#pragma once
// A font family read with FreeType (regular, bold, italic and bold italic faces), with a glyph atlas: glyphs are
// rasterised on first use at each pixel size into pages of an RGBA texture (white, coverage in alpha), so texts
// of every size and style draw from a few textures.
//
// Sizes are given in text units (a font size of 14 is 14 units from line to line, about); glyphs are rasterised at
// size × scale pixels, the canvas's scale factor, so they are sharp on the screen while the layout stays the same
// at every resolution. Advances come from the unhinted outlines and scale linearly with the size.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureRef.h"

namespace engine {

/// A style of a font family.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// One glyph ready to draw.
struct FontGlyph {
    float advance = 0;   ///< pen movement, text units
    Rect box;            ///< the glyph's quad relative to the pen on the baseline, text units
    Rect uv;             ///< its place in the atlas page
    TextureRef texture;  ///< the atlas page; empty for a glyph without pixels (a space)
};

class Font : public Object {
public:
    /// Reads the faces; a style whose file is empty or unreadable falls back to the regular face. An unreadable
    /// regular face is logged and the font measures and draws nothing.
    explicit Font(const std::string& regular, const std::string& bold = {}, const std::string& italic = {},
                  const std::string& boldItalic = {});
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// A font owned by the object store.
    static Font* CreateFromFiles(const std::string& regular, const std::string& bold = {},
                                 const std::string& italic = {}, const std::string& boldItalic = {});

    ///@name Faces
    /// True when the regular face could be read.
    bool IsValid() const;
    /// True when the family has a glyph for the character (in the regular face).
    bool HasCharacter(char32_t character) const;

    ///@name Metrics at a size (text units; the descender is negative)
    float GetAscender(float size, FontStyle style = FontStyle::Normal) const;
    /// Lowest point below the baseline (negative).
    float GetDescender(float size, FontStyle style = FontStyle::Normal) const;
    /// Baseline-to-baseline distance.
    float GetLineHeight(float size, FontStyle style = FontStyle::Normal) const;
    /// Pen movement of a character.
    float GetAdvance(char32_t character, float size, FontStyle style = FontStyle::Normal) const;

    ///@name Glyphs and the atlas
    /// The glyph rasterised at `size` × `scale` pixels (added to the atlas on first use).
    FontGlyph GetGlyph(char32_t character, float size, FontStyle style = FontStyle::Normal, float scale = 1.0f);
    /// Pages of the atlas.
    int GetAtlasPageCount() const;
    /// Page `index` of the atlas, or null.
    Texture2D* GetAtlasPage(int index) const;
    /// Glyphs rasterised so far.
    int GetGlyphCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
