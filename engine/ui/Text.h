#pragma once
// A graphic showing text with FreeType glyphs (DejaVu Sans unless another font is set): size, style, colour,
// alignment, wrapping, truncation, best fit and rich text with inline sprites (see RichText). Its preferred size
// is what the text needs, so layout groups and content size fitters can follow it.
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextSpriteAsset.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
public:
    /// What happens to lines wider than the rectangle.
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    /// What happens to lines below the rectangle.
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    Text() = default;
    Text(const Text& other);
    ~Text() override;

    ///@name Content
    /// The text (UTF-8, with markup when rich text is on).
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    /// Markup is read (else shown as written).
    bool GetSupportRichText() const { return richText_; }
    void SetSupportRichText(bool value);
    /// Sprites for <sprite> tags; null uses the UI's default asset.
    TextSpriteAsset* GetSpriteAsset() const { return spriteAsset_.Get(); }
    void SetSpriteAsset(TextSpriteAsset* asset);

    ///@name Look
    /// The font; null (the default) uses DejaVu Sans.
    Font* GetFont() const;
    void SetFont(Font* font);
    /// Size in canvas units.
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size);
    /// The base style (rich text can add bold and italic).
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    /// Multiplies the line height.
    float GetLineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    /// Where the lines sit in the rectangle.
    TextAnchor GetAlignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    /// Wrap lines at the width, or let them run on.
    HorizontalWrapMode GetHorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    /// Drop lines below the rectangle, or let them show.
    VerticalWrapMode GetVerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    /// Picks the largest size between the minimum and maximum at which the text fits.
    bool GetResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    /// Smallest size best fit may pick.
    int GetResizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size);
    /// Largest size best fit may pick.
    int GetResizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size);

    ///@name The last layout
    /// The settings the text is laid out with in a rectangle of `extents`.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    /// The generator of the last mesh build (its lines, quads and the size best fit chose).
    const TextGenerator& GetGenerator();

    ///@name Layout element
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float GetMinWidth() const override { return 0; }
    float GetPreferredWidth() const override;
    float GetFlexibleWidth() const override { return -1; }
    float GetMinHeight() const override { return 0; }
    float GetPreferredHeight() const override;
    float GetFlexibleHeight() const override { return -1; }
    int GetLayoutPriority() const override { return 0; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Changed();

    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    Ref<TextSpriteAsset> spriteAsset_;
    TextGenerator generator_;
    // Measuring for layout is cached until something changes.
    mutable TextGenerator layoutGenerator_;
    mutable float preferredWidth_ = -1;
    mutable float preferredHeight_ = -1;
    mutable float preferredHeightFor_ = -1;
};

}  // namespace engine
