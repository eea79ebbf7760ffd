/*
 * Builds the mesh of a UI image and reports its natural size to layout. Setters store a value and
 * mark what depends on it as dirty; OnPopulateMesh then reads the fields and picks one of the
 * generators. GetActiveSprite, GetPixelsPerUnit and DrawingRect are shared helpers, so drawn
 * borders and reported sizes use the same sprite and the same pixel-to-unit ratio. Radial fills
 * are the involved part: GenerateFilled picks a centre and an angle range, and AddSector cuts that
 * sector out of the rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Corners go bottom left, top left, top right, bottom right, and each position is paired with the
// matching texture corner.
void AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    const UIVertex quad[4] = {{Vector3(posMin.x, posMin.y, 0), color, Vector2(uvMin.x, uvMin.y)},
                              {Vector3(posMin.x, posMax.y, 0), color, Vector2(uvMin.x, uvMax.y)},
                              {Vector3(posMax.x, posMax.y, 0), color, Vector2(uvMax.x, uvMax.y)},
                              {Vector3(posMax.x, posMin.y, 0), color, Vector2(uvMax.x, uvMin.y)}};
    vh.AddUIVertexQuad(quad);
}

// Angle in [0, 2π).
float Wrap(float a) {
    // fmod keeps the sign of its input, so -π/2 comes out negative and needs a full turn added to
    // become 3π/2.
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

// The part of `r` seen from `c` between the angles `start` and `start + sweep` (radians; a negative sweep turns
// clockwise), as a fan from `c`. Texture coordinates follow the position linearly across `uv`.
void AddSector(VertexHelper& vh, const Rect& r, Vector2 c, float start, float sweep, Color32 color, const Rect& uv) {
    // A rectangle with no width or height maps to the start of `uv` on that axis instead of
    // dividing by zero.
    auto uvOf = [&](Vector2 p) {
        const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
        const float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return Vector2(uv.x + u * uv.width, uv.y + v * uv.height);
    };
    // Finds where a ray from `c` leaves the rectangle: the nearest of the sides it heads towards.
    // The 1e-6 threshold skips sides the ray runs along; the float cosine of π/2 is not quite zero
    // and would otherwise count as a direction.
    auto exitPoint = [&](float a) {
        const Vector2 dir(std::cos(a), std::sin(a));
        float t = std::numeric_limits<float>::max();
        if (dir.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / dir.x);
        if (dir.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / dir.x);
        if (dir.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / dir.y);
        if (dir.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / dir.y);
        return c + dir * std::max(t, 0.0f);
    };
    // Collects the rectangle corners inside the sector, since joining the two exit points directly
    // would cut them off. For a 100 × 100 square swept counter-clockwise from its bottom left by
    // 67.5 degrees, the top-right corner at 45 degrees is inside. The rim is then (100, 0), (100,
    // 100) and about (41, 100).
    const float span = std::abs(sweep);
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {r.min(), Vector2(r.xMin(), r.yMax()), r.max(), Vector2(r.xMax(), r.yMin())}) {
        const Vector2 d = k - c;
        // A corner that coincides with `c` has no direction to measure.
        if (d.SqrMagnitude() < 1e-10f) continue;
        const float a = std::atan2(d.y, d.x);
        // Measures the turn in the sweep's own direction, so one ascending sort serves both
        // directions.
        const float rel = sweep > 0 ? Wrap(a - start) : Wrap(start - a);
        // Corners on the first or last ray are left out, because the exit points already supply
        // them.
        if (rel > 1e-6f && rel < span - 1e-6f) corners.emplace_back(rel, k);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> rim;
    rim.push_back(exitPoint(start));
    for (auto& k : corners)
        rim.push_back(k.second);
    rim.push_back(exitPoint(start + sweep));
    // All triangles share the centre vertex, so a rim of three points gives two triangles.
    const int centre = vh.AddVert(Vector3(c.x, c.y, 0), color, uvOf(c));
    int previous = vh.AddVert(Vector3(rim[0].x, rim[0].y, 0), color, uvOf(rim[0]));
    for (size_t i = 1; i < rim.size(); ++i) {
        const int next = vh.AddVert(Vector3(rim[i].x, rim[i].y, 0), color, uvOf(rim[i]));
        vh.AddTriangle(centre, previous, next);
        previous = next;
    }
}

// Without a sprite the full 0 to 1 range is used, which lets a filled image work with no sprite.
Rect OuterUV(const Sprite* sprite) {
    return sprite ? sprite->GetUVRect() : Rect(0, 0, 1, 1);
}

}  // namespace

Image::~Image() = default;

// A sprite change affects the texture and the preferred size as well as the mesh, so everything is
// marked dirty.
void Image::SetSprite(Sprite* sprite) {
    if (sprite_.Get() == sprite) return;
    sprite_ = sprite;
    SetAllDirty();
}

void Image::SetOverrideSprite(Sprite* sprite) {
    if (overrideSprite_.Get() == sprite) return;
    overrideSprite_ = sprite;
    SetAllDirty();
}

// The override wins while it is set; otherwise the base sprite shows.
Sprite* Image::GetActiveSprite() const {
    if (Sprite* s = overrideSprite_.Get()) return s;
    return sprite_.Get();
}

// Sprite pixels per canvas unit. A sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels span 32 units. Both values default to 100, and a reference of zero or less is replaced by
// 100 to avoid dividing by it.
float Image::GetPixelsPerUnit() const {
    float spritePixelsPerUnit = 100;
    if (Sprite* s = GetActiveSprite()) spritePixelsPerUnit = s->GetPixelsPerUnit();
    float reference = 100;
    if (Canvas* canvas = GetCanvas()) reference = canvas->GetReferencePixelsPerUnit();
    return reference > 0 ? spritePixelsPerUnit / reference : spritePixelsPerUnit / 100;
}

// The lower limit keeps the divisor in GenerateSliced above zero. Unlike the other setters, this
// one marks the image dirty even when the value is unchanged.
void Image::SetPixelsPerUnitMultiplier(float value) {
    pixelsPerUnitMultiplier_ = std::max(0.01f, value);
    SetAllDirty();
}

void Image::SetType(Type type) {
    if (type_ == type) return;
    type_ = type;
    SetAllDirty();
}

// Neither the texture nor the preferred size depends on this, so only the vertices are marked.
void Image::SetPreserveAspect(bool value) {
    if (preserveAspect_ == value) return;
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (fillCenter_ == value) return;
    fillCenter_ = value;
    SetVerticesDirty();
}

// An origin index means a different edge or corner under each method, so a change of method resets
// it. Set the method first and the origin after it.
void Image::SetFillMethod(FillMethod method) {
    if (fillMethod_ == method) return;
    fillMethod_ = method;
    fillOrigin_ = 0;
    SetVerticesDirty();
}

// Clamping comes before the comparison, so setting 1.5 on a full image changes nothing.
void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (fillAmount_ == amount) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (fillClockwise_ == value) return;
    fillClockwise_ = value;
    SetVerticesDirty();
}

// Stored as given. Radial fills clamp it to 0 to 3 when drawing, while horizontal and vertical
// fills treat every value but 1 as the left or bottom edge.
void Image::SetFillOrigin(int origin) {
    if (fillOrigin_ == origin) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

TextureRef Image::GetMainTexture() const {
    if (Sprite* s = GetActiveSprite()) return TextureRef(s->GetTexture());
    return Graphic::GetMainTexture();
}

void Image::SetNativeSize() {
    Sprite* s = GetActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt) return;
    const float ppu = GetPixelsPerUnit();
    // Size delta is added to the span between the anchors, so the anchors are brought together
    // first to make it the actual size.
    rt->SetAnchorMax(rt->GetAnchorMin());
    rt->SetSizeDelta(Vector2(s->GetRect().width / ppu, s->GetRect().height / ppu));
    SetAllDirty();
}

float Image::GetPreferredWidth() const {
    Sprite* s = GetActiveSprite();
    if (!s) return 0;
    // Sliced and tiled images ask only for their two side borders, since the middle can shrink to
    // nothing. Borders of 10 and 10 at a ratio of 2 give 10.
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->GetBorder().x + s->GetBorder().z) / GetPixelsPerUnit();
    return s->GetRect().width / GetPixelsPerUnit();
}

float Image::GetPreferredHeight() const {
    Sprite* s = GetActiveSprite();
    if (!s) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled)
        return (s->GetBorder().y + s->GetBorder().w) / GetPixelsPerUnit();
    return s->GetRect().height / GetPixelsPerUnit();
}

// The rectangle to draw in, optionally narrowed to the sprite's proportions. A height of zero, in
// the sprite or the rectangle, returns early because the ratios divide by it.
Rect Image::DrawingRect(bool preserveAspect) const {
    RectTransform* rt = GetRectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    Sprite* s = GetActiveSprite();
    if (!preserveAspect || !s || s->GetRect().height <= 0 || r.height == 0) return r;
    // Shrink to the sprite's aspect, placed by the pivot as the original does.
    const float spriteRatio = s->GetRect().width / s->GetRect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->GetPivot();
    // A sprite wider than the rectangle keeps the width and loses height, otherwise the reverse. A
    // 200 × 100 sprite in a 100 × 100 rectangle becomes 50 high, and a pivot of 0.5 moves it up by
    // 25.
    if (spriteRatio > rectRatio) {
        const float oldHeight = r.height;
        r.height = r.width * (1.0f / spriteRatio);
        r.y += (oldHeight - r.height) * pivot.y;
    } else {
        const float oldWidth = r.width;
        r.width = r.height * spriteRatio;
        r.x += (oldWidth - r.width) * pivot.x;
    }
    return r;
}

// The filled type is tested first because it can draw without a sprite; the other types fall back
// to the base graphic when there is none.
void Image::OnPopulateMesh(VertexHelper& vh) {
    Sprite* s = GetActiveSprite();
    if (type_ == Type::Filled) {
        GenerateFilled(vh, s);
        return;
    }
    if (!s) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    if (type_ == Type::Simple)
        GenerateSimple(vh, *s);
    else
        GenerateSliced(vh, *s);  // tiled sprites draw sliced
}

void Image::GenerateSimple(VertexHelper& vh, const Sprite& sprite) const {
    const Rect r = DrawingRect(preserveAspect_);
    const Rect uv = OuterUV(&sprite);
    AddQuad(vh, r.min(), r.max(), Color32(GetColor()), uv.min(), uv.max());
}

// Cuts the rectangle into a 3 × 3 grid from four x and four y positions, so the corners keep their
// size while the edges and middle stretch. A sprite without borders has nothing to cut and is
// drawn as one quad.
void Image::GenerateSliced(VertexHelper& vh, const Sprite& sprite) const {
    const Vector4 border = sprite.GetBorder();
    if (border.x == 0 && border.y == 0 && border.z == 0 && border.w == 0) {
        GenerateSimple(vh, sprite);
        return;
    }
    const Rect r = DrawingRect(false);
    const float ppu = GetPixelsPerUnit() * pixelsPerUnitMultiplier_;
    // Ordered left, bottom, right, top, so `axis` and `axis + 2` are opposite sides. With borders
    // of 20 and 40 in a width of 30, the ratio is 0.5 and they become 10 and 20, leaving no
    // middle.
    float b[4] = {border.x / ppu, border.y / ppu, border.z / ppu, border.w / ppu};
    // A rectangle smaller than its borders scales them down so they do not overlap.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        const float combined = b[axis] + b[axis + 2];
        if (size < combined && combined != 0) {
            const float ratio = size / combined;
            b[axis] *= ratio;
            b[axis + 2] *= ratio;
        }
    }
    const Rect outer = OuterUV(&sprite);
    const Texture2D* tex = sprite.GetTexture();
    // A size of 1 stands in when the texture is absent or empty, which keeps the divisions below
    // valid.
    const float tw = tex && tex->GetWidth() > 0 ? float(tex->GetWidth()) : 1;
    const float th = tex && tex->GetHeight() > 0 ? float(tex->GetHeight()) : 1;
    const Rect sr = sprite.GetRect();
    const float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
    // Texture cuts use the border in sprite pixels, not the scaled `b`, so a shrunken border still
    // shows its whole strip of the sprite.
    const float us[4] = {outer.xMin(), (sr.x + border.x) / tw, (sr.xMax() - border.z) / tw, outer.xMax()};
    const float vs[4] = {outer.yMin(), (sr.y + border.y) / th, (sr.yMax() - border.w) / th, outer.yMax()};
    const Color32 c(GetColor());
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Leaves out the middle cell, so a frame of eight quads remains.
            if (!fillCenter_ && x == 1 && y == 1) continue;
            AddQuad(vh, Vector2(xs[x], ys[y]), Vector2(xs[x + 1], ys[y + 1]), c, Vector2(us[x], vs[y]),
                    Vector2(us[x + 1], vs[y + 1]));
        }
}

// Draws the filled part as a shortened quad for horizontal and vertical fills, or as a fan for
// radial ones. Amounts under 0.001 draw nothing.
void Image::GenerateFilled(VertexHelper& vh, const Sprite* sprite) const {
    if (fillAmount_ < 0.001f) return;
    Rect v = DrawingRect(preserveAspect_);
    Rect uv = OuterUV(sprite);
    const Color32 c(GetColor());
    if (fillMethod_ == FillMethod::Horizontal) {
        // Position and texture are cut by the same fraction, so the image is uncovered rather than
        // squeezed. At 0.25 a 200-wide image shows a strip 50 wide, on the right for origin 1 and
        // otherwise on the left.
        const float fill = uv.width * fillAmount_;
        if (fillOrigin_ == 1) {
            v.SetXMin(v.xMax() - v.width * fillAmount_);
            uv.SetXMin(uv.xMax() - fill);
        } else {
            v.width *= fillAmount_;
            uv.width = fill;
        }
    } else if (fillMethod_ == FillMethod::Vertical) {
        const float fill = uv.height * fillAmount_;
        if (fillOrigin_ == 1) {
            v.SetYMin(v.yMax() - v.height * fillAmount_);
            uv.SetYMin(uv.yMax() - fill);
        } else {
            v.height *= fillAmount_;
            uv.height = fill;
        }
    } else if (fillAmount_ < 1) {
        // Radial fills: a fan from the origin corner, edge midpoint or centre.
        const float sweep = (fillClockwise_ ? -1.0f : 1.0f);
        float start = 0, span = 2 * kPi;
        Vector2 centre = v.center();
        if (fillMethod_ == FillMethod::Radial90) {
            span = kPi / 2;
            const Vector2 corners[4] = {v.min(), Vector2(v.xMin(), v.yMax()), v.max(), Vector2(v.xMax(), v.yMin())};
            const float low[4] = {0, -kPi / 2, kPi, kPi / 2};  // the quadrant each corner looks into
            const int o = std::clamp(fillOrigin_, 0, 3);
            centre = corners[o];
            // A clockwise fill starts at the far end of the quadrant and turns back through it.
            // From the bottom left at half fill it runs from π/2 to π/4.
            start = fillClockwise_ ? low[o] + span : low[o];
        } else if (fillMethod_ == FillMethod::Radial180) {
            span = kPi;
            const Vector2 mids[4] = {Vector2(v.center().x, v.yMin()), Vector2(v.xMin(), v.center().y),
                                     Vector2(v.center().x, v.yMax()), Vector2(v.xMax(), v.center().y)};
            // Each midpoint looks into the rectangle over half a turn: the bottom one from 0 to π,
            // the left one from -π/2 to π/2.
            const float low[4] = {0, -kPi / 2, kPi, kPi / 2};
            const int o = std::clamp(fillOrigin_, 0, 3);
            centre = mids[o];
            start = fillClockwise_ ? low[o] + span : low[o];
        } else {
            // A full turn ends where it began, so the start is the same in both directions and the
            // centre stays that of the rectangle.
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            start = starts[std::clamp(fillOrigin_, 0, 3)];
        }
        // A quarter fill clockwise from the top sweeps 2π × 0.25 from π/2 down to 0, the
        // upper-right quarter.
        AddSector(vh, v, centre, start, sweep * span * fillAmount_, c, uv);
        return;
    }
    // Reached by horizontal and vertical fills with their cut rectangles, and by a complete radial
    // fill, which needs no fan.
    AddQuad(vh, v.min(), v.max(), c, uv.min(), uv.max());
}

}  // namespace engine
