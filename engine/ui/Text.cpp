/*
 * Turns a string and its settings into textured quads, and measures the same string for layout.
 * Two generators keep these jobs apart: one holds the last mesh build, the other is scratch space
 * for measuring, so asking for a size leaves the built lines and quads alone. Both take their
 * settings from GetGenerationSettings. Setters that can alter the text's size go through Changed,
 * which drops the cached sizes and marks vertices and layout dirty.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/UISystem.h"

namespace engine {

// Generators and cached sizes are not copied; the copy starts unmeasured and works them out
// itself.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      lineSpacing_(other.lineSpacing_),
      richText_(other.richText_),
      alignment_(other.alignment_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_),
      bestFit_(other.bestFit_),
      minSize_(other.minSize_),
      maxSize_(other.maxSize_),
      spriteAsset_(other.spriteAsset_) {}

Text::~Text() = default;

void Text::Changed() {
    // A negative size means not measured yet, which is what the getters test for.
    preferredWidth_ = -1;
    preferredHeight_ = -1;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetSupportRichText(bool value) {
    if (richText_ == value) return;
    richText_ = value;
    Changed();
}

void Text::SetSpriteAsset(TextSpriteAsset* asset) {
    spriteAsset_ = asset;
    Changed();
}

// Falls back to the UI system's default font. With neither a UI system nor a current application
// the result is null, and the generator then produces no lines or quads.
Font* Text::GetFont() const {
    if (Font* f = font_.Get()) return f;
    UISystem* ui = UISystem::Find();
    if (!ui && Application::Current()) ui = &UISystem::Get();
    return ui ? &ui->GetDefaultFont() : nullptr;
}

void Text::SetFont(Font* font) {
    // Stored without comparing, so setting the same font again still forces a new measurement.
    font_ = font;
    Changed();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) return;
    fontStyle_ = style;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    // Alignment moves lines inside the rectangle without resizing them, so the cached sizes and
    // the layout stay valid.
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (horizontalOverflow_ == mode) return;
    horizontalOverflow_ = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (verticalOverflow_ == mode) return;
    verticalOverflow_ = mode;
    Changed();
}

void Text::SetResizeTextForBestFit(bool value) {
    if (bestFit_ == value) return;
    bestFit_ = value;
    Changed();
}

void Text::SetResizeTextMinSize(int size) {
    if (minSize_ == size) return;
    minSize_ = size;
    Changed();
}

void Text::SetResizeTextMaxSize(int size) {
    if (maxSize_ == size) return;
    maxSize_ = size;
    Changed();
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings s;
    s.font = GetFont();
    s.fontSize = float(fontSize_);
    s.fontStyle = fontStyle_;
    s.color = GetColor();
    s.richText = richText_;
    s.alignment = alignment_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing_;
    s.bestFit = bestFit_;
    s.minSize = minSize_;
    s.maxSize = maxSize_;
    s.extents = extents;
    if (RectTransform* rt = GetRectTransform()) s.pivot = rt->GetPivot();
    if (Canvas* canvas = GetCanvas()) {
        Canvas* root = canvas->GetRootCanvas();
        // The scale only reaches the glyph lookup, not advances or line heights. On a world space
        // canvas it keeps the struct's default.
        if (root->GetRenderMode() != RenderMode::WorldSpace) s.scaleFactor = root->GetScaleFactor();
    }
    if (TextSpriteAsset* asset = spriteAsset_.Get())
        s.sprites = asset;
    else if (UISystem* ui = UISystem::Find())
        s.sprites = &ui->GetDefaultSpriteAsset();
    return s;
}

const TextGenerator& Text::GetGenerator() {
    // Called for its effect: generator_ is filled by OnPopulateMesh, so a pending rebuild has to
    // run before the reference is handed out.
    GetMesh();
    return generator_;
}

float Text::GetPreferredWidth() const {
    if (preferredWidth_ < 0)
        preferredWidth_ = layoutGenerator_.GetPreferredWidth(text_, GetGenerationSettings(Vector2(0, 0)));
    return preferredWidth_;
}

float Text::GetPreferredHeight() const {
    RectTransform* rt = GetRectTransform();
    const float width = rt ? rt->GetRect().width : 0;
    // Wrapped height depends on width, so the cache holds for one width only: going from 200 to
    // 100 measures again.
    if (preferredHeight_ < 0 || preferredHeightFor_ != width) {
        preferredHeight_ = layoutGenerator_.GetPreferredHeight(text_, GetGenerationSettings(Vector2(width, 0)));
        preferredHeightFor_ = width;
    }
    return preferredHeight_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = GetRectTransform();
    const Rect rect = rt ? rt->GetRect() : Rect();
    generator_.Populate(text_, GetGenerationSettings(rect.size()));
    TextureRef current;
    bool started = false;
    for (const TextQuad& q : generator_.GetQuads()) {
        // Starts a section whenever the texture changes, keeping quad order: textures A A B A give
        // three sections. The flag covers the first quad, whose texture might equal the default
        // one.
        if (!started || !(q.texture == current)) {
            vh.BeginSection(q.texture);
            current = q.texture;
            started = true;
        }
        const Rect& r = q.rect;
        const Rect& uv = q.uv;
        // Corners run lower left, upper left, upper right, lower right, with texture coordinates
        // in the same order.
        const UIVertex quad[4] = {{Vector3(r.xMin(), r.yMin(), 0), q.color, Vector2(uv.xMin(), uv.yMin())},
                                  {Vector3(r.xMin(), r.yMax(), 0), q.color, Vector2(uv.xMin(), uv.yMax())},
                                  {Vector3(r.xMax(), r.yMax(), 0), q.color, Vector2(uv.xMax(), uv.yMax())},
                                  {Vector3(r.xMax(), r.yMin(), 0), q.color, Vector2(uv.xMax(), uv.yMin())}};
        vh.AddUIVertexQuad(quad);
    }
}

}  // namespace engine
