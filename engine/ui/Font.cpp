/*
 * Loads up to four FreeType faces and answers measuring and drawing requests through two caches
 * held in Impl, which only grow. Metrics are scaled from font units, while GetGlyph renders a
 * bitmap on a cache miss, has Place find it a spot on the last atlas page, and converts the pixels
 * back to text units. Each style goes through FaceIndex first, so a missing style shares the
 * regular face's cache entries. Measuring and drawing both overwrite the face's single glyph slot,
 * so a loaded glyph must be read before the next load.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;  // empty pixels around each glyph, so bilinear sampling does not bleed

// Packs the face into the top 8 bits, the pixel size into the next 24 and the character into the
// low 32, so different combinations cannot collide within those ranges. Advances do not depend on
// the pixel size and use 0 for it.
uint64_t GlyphKey(int face, int pixels, char32_t c) {
    return (uint64_t(face) << 56) | (uint64_t(uint32_t(pixels) & 0xffffff) << 32) | uint64_t(c);
}

}  // namespace

struct Font::Impl {
    // A page of -1 marks a glyph with nothing to draw. Such entries are cached too, so a space or
    // a failed load is not tried again on each call.
    struct Entry {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels (y from the bottom)
        int left = 0, top = 0;                    // bitmap offset from the pen, pixels
    };
    struct Page {
        // Held by pointer so that the texture keeps its address when the vector of pages grows;
        // GetGlyph hands out references made from that address.
        std::unique_ptr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;  // shelves fill from the top row down
    };

    FT_Library library = nullptr;
    FT_Face faces[4] = {nullptr, nullptr, nullptr, nullptr};
    // The pixel size last set on each face, since FreeType keeps the size as state of the face.
    int currentPixels[4] = {0, 0, 0, 0};
    std::unordered_map<uint64_t, Entry> glyphs;
    std::unordered_map<uint64_t, float> advances;  // per em, by face and character
    std::vector<Page> pages;

    ~Impl() {
        // Faces go before the library: FT_Done_FreeType releases the faces still open, and closing
        // one afterwards would touch freed memory.
        for (FT_Face& f : faces)
            if (f) FT_Done_Face(f);
        if (library) FT_Done_FreeType(library);
    }

    int FaceIndex(FontStyle style) const {
        const int i = int(style);
        return faces[i] ? i : 0;
    }
    FT_Face Face(FontStyle style) const { return faces[FaceIndex(style)]; }

    void SetPixels(int face, int pixels) {
        if (currentPixels[face] == pixels) return;
        FT_Set_Pixel_Sizes(faces[face], 0, FT_UInt(pixels));
        currentPixels[face] = pixels;
    }

    // Converts font units to text units: an ascender of 800 in a face with 1000 units per em gives
    // 16 at size 20. A face without an em size gives 0.
    float Units(FT_Face f, FT_Short value, float size) const {
        return f && f->units_per_EM ? float(value) * size / float(f->units_per_EM) : 0.0f;
    }

    // Finds room for a w × h block; returns the page.
    int Place(int w, int h, int& x, int& y) {
        // The padding is reserved on all four sides, so neighbouring glyphs are two pixels apart.
        // A 20 × 30 glyph on a fresh page takes a 22 × 32 block and lands at x = 1, y = 1024 - 1 -
        // 30 = 993.
        const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
        // The first attempt uses the last page and the second a page just added. Earlier pages are
        // not searched again, and a block too large for an empty page ends in -1.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!pages.empty()) {
                Page& p = pages.back();
                // A full shelf is closed by moving down by its tallest block, so the next shelf
                // cannot overlap it.
                if (p.shelfX + pw > kPageSize) {
                    p.shelfY += p.shelfHeight;
                    p.shelfX = 0;
                    p.shelfHeight = 0;
                }
                if (p.shelfY + ph <= kPageSize && pw <= kPageSize) {
                    x = p.shelfX + kPadding;
                    // Shelves run from the top; texture rows run upwards.
                    y = kPageSize - (p.shelfY + kPadding) - h;
                    p.shelfX += pw;
                    p.shelfHeight = std::max(p.shelfHeight, ph);
                    return int(pages.size()) - 1;
                }
            }
            Page page;
            page.texture = std::make_unique<Texture2D>(kPageSize, kPageSize);
            page.texture->SetName("Font Atlas");
            page.texture->SetWrapMode(TextureWrapMode::Clamp);
            // White everywhere, so filtering at a glyph's edge fades its alpha without darkening it.
            page.texture->SetPixels32(std::vector<Color32>(size_t(kPageSize) * kPageSize, Color32(255, 255, 255, 0)));
            pages.push_back(std::move(page));
        }
        return -1;
    }
};

Font::Font(const std::string& regular, const std::string& bold, const std::string& italic,
           const std::string& boldItalic)
    : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        // With the library null and no faces loaded, the destructor has nothing to release and the
        // metrics return 0.
        impl_->library = nullptr;
        Debug::LogError("FreeType could not start; texts draw nothing");
        return;
    }
    const std::string* files[4] = {&regular, &bold, &italic, &boldItalic};
    for (int i = 0; i < 4; ++i) {
        if (files[i]->empty()) continue;
        if (FT_New_Face(impl_->library, files[i]->c_str(), 0, &impl_->faces[i]) != 0) {
            impl_->faces[i] = nullptr;
            Debug::LogError("Cannot read the font file '" + *files[i] + "'");
        }
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Font::~Font() = default;

Font* Font::CreateFromFiles(const std::string& regular, const std::string& bold, const std::string& italic,
                            const std::string& boldItalic) {
    return ObjectStore::Create<Font>(regular, bold, italic, boldItalic);
}

bool Font::IsValid() const {
    return impl_->faces[0] != nullptr;
}

bool Font::HasCharacter(char32_t character) const {
    // FreeType returns index 0 for a character the face does not map.
    return impl_->faces[0] && FT_Get_Char_Index(impl_->faces[0], FT_ULong(character)) != 0;
}

float Font::GetAscender(float size, FontStyle style) const {
    FT_Face f = impl_->Face(style);
    return f ? impl_->Units(f, f->ascender, size) : 0.0f;
}

float Font::GetDescender(float size, FontStyle style) const {
    FT_Face f = impl_->Face(style);
    return f ? impl_->Units(f, f->descender, size) : 0.0f;
}

float Font::GetLineHeight(float size, FontStyle style) const {
    FT_Face f = impl_->Face(style);
    return f ? impl_->Units(f, f->height, size) : 0.0f;
}

// Const although it fills the cache, because constness stops at the impl_ pointer. A failed load
// is stored as 0. An advance of 600 in a 1000-unit em is stored as 0.6 and gives 12 at size 20.
float Font::GetAdvance(char32_t character, float size, FontStyle style) const {
    const int face = impl_->FaceIndex(style);
    FT_Face f = impl_->faces[face];
    if (!f) return 0;
    const uint64_t key = GlyphKey(face, 0, character);
    auto it = impl_->advances.find(key);
    if (it == impl_->advances.end()) {
        // Unhinted and unscaled: the advance in font units, which scales linearly with the size.
        float perEm = 0;
        if (FT_Load_Char(f, FT_ULong(character), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            perEm = float(f->glyph->advance.x) / float(f->units_per_EM);
        it = impl_->advances.emplace(key, perEm).first;
    }
    return it->second * size;
}

FontGlyph Font::GetGlyph(char32_t character, float size, FontStyle style, float scale) {
    FontGlyph out;
    // Measured before the rendering below, as it may load into the same glyph slot. It is also set
    // for glyphs without pixels, so the pen still moves over a space.
    out.advance = GetAdvance(character, size, style);
    const int face = impl_->FaceIndex(style);
    FT_Face f = impl_->faces[face];
    if (!f || size <= 0) return out;
    if (scale <= 0) scale = 1;
    // Rounded to whole pixels and at least 1; size 14 at scale 1.5 is rasterised at 21 pixels.
    // Sizes that round to the same number share one entry.
    const int pixels = std::max(1, int(std::lround(size * scale)));
    const uint64_t key = GlyphKey(face, pixels, character);
    auto it = impl_->glyphs.find(key);
    if (it == impl_->glyphs.end()) {
        Impl::Entry entry;
        impl_->SetPixels(face, pixels);
        if (FT_Load_Char(f, FT_ULong(character), FT_LOAD_RENDER) == 0) {
            const FT_Bitmap& bm = f->glyph->bitmap;
            entry.width = int(bm.width);
            entry.height = int(bm.rows);
            entry.left = f->glyph->bitmap_left;
            entry.top = f->glyph->bitmap_top;
            // Only 8-bit coverage bitmaps are copied, as the loop below reads one byte per pixel.
            // Anything else keeps page -1 and draws nothing.
            if (entry.width > 0 && entry.height > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                int x = 0, y = 0;
                entry.page = impl_->Place(entry.width, entry.height, x, y);
                entry.x = x;
                entry.y = y;
                if (entry.page >= 0) {
                    Texture2D& page = *impl_->pages[size_t(entry.page)].texture;
                    for (int row = 0; row < entry.height; ++row) {
                        // The pitch is the byte distance between rows and may be larger than the
                        // width.
                        const unsigned char* src = bm.buffer + ptrdiff_t(row) * bm.pitch;
                        // Bitmap rows run downwards; the texture's run upwards.
                        const int ty = y + entry.height - 1 - row;
                        for (int col = 0; col < entry.width; ++col)
                            if (src[col]) page.SetPixel(x + col, ty, Color(1, 1, 1, float(src[col]) / 255.0f));
                    }
                }
            }
        }
        it = impl_->glyphs.emplace(key, entry).first;
    }
    const Impl::Entry& e = it->second;
    if (e.page < 0) return out;
    // Bitmap pixels become text units again. At scale 1.5, a left offset of 3 becomes 2, and a top
    // of 15 with a height of 18 puts the box's bottom at (15 - 18) / 1.5 = -2, below the baseline.
    const float inv = 1.0f / scale;
    out.box = Rect(float(e.left) * inv, float(e.top - e.height) * inv, float(e.width) * inv, float(e.height) * inv);
    out.uv =
        Rect(float(e.x) / kPageSize, float(e.y) / kPageSize, float(e.width) / kPageSize, float(e.height) / kPageSize);
    out.texture = TextureRef(impl_->pages[size_t(e.page)].texture.get());
    return out;
}

int Font::GetAtlasPageCount() const {
    return int(impl_->pages.size());
}

Texture2D* Font::GetAtlasPage(int index) const {
    if (index < 0 || index >= int(impl_->pages.size())) return nullptr;
    return impl_->pages[size_t(index)].texture.get();
}

int Font::GetGlyphCount() const {
    return int(impl_->glyphs.size());
}

}  // namespace engine
