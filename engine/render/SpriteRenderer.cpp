/*
 * Turns a sprite into one world-space quad: the rect's edges are measured from the pivot, scaled
 * to units, flipped if asked, moved by the object's matrix and handed to the batch with matching
 * texture coordinates.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite* SpriteRenderer::GetSprite() const {
    return sprite_.Get();
}

void SpriteRenderer::SetSprite(Sprite* sprite) {
    sprite_ = sprite;
}

Bounds SpriteRenderer::GetLocalBounds() const {
    const Sprite* s = sprite_.Get();
    return s ? s->GetBounds() : Bounds();
}

const Material* SpriteRenderer::GetDefaultMaterial() const {
    return RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Sprite);
}

void SpriteRenderer::BuildGeometry(const RenderView& /*view*/, QuadBatch& batch) const {
    const Sprite* s = sprite_.Get();
    // The sprite can outlive its texture, so both are checked before anything is read from them.
    if (!s || !s->GetTexture() || s->GetPixelsPerUnit() <= 0) return;
    const Rect& r = s->GetRect();
    const float ppu = s->GetPixelsPerUnit();
    const Vector2 pivot = s->GetPivotPixels();
    // A rect 32 pixels wide with its pivot at pixel 16 and 16 pixels per unit runs from -1 to 1.
    float x0 = -pivot.x / ppu, x1 = (r.width - pivot.x) / ppu;
    float y0 = -pivot.y / ppu, y1 = (r.height - pivot.y) / ppu;
    // Swapping the edges mirrors the quad about the pivot, so an off-centre sprite also moves to
    // the pivot's other side.
    if (flipX_) std::swap(x0, x1);
    if (flipY_) std::swap(y0, y1);
    const Matrix4x4& m = GetTransform()->GetLocalToWorldMatrix();
    // The order is bottom left, top left, top right, bottom right before flipping; uvs must keep
    // the same order.
    const Vector3 corners[4] = {m.MultiplyPoint3x4({x0, y0, 0}), m.MultiplyPoint3x4({x0, y1, 0}),
                                m.MultiplyPoint3x4({x1, y1, 0}), m.MultiplyPoint3x4({x1, y0, 0})};
    const Rect uv = s->GetUVRect();
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    const Material* material = GetSharedMaterial();
    if (!material) material = GetDefaultMaterial();
    batch.DrawQuad(corners, uvs, color_, TextureRef(s->GetTexture()), material, GetPropertyBlockOrNull());
}

}  // namespace engine
