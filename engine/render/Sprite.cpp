/*
 * Cuts a checked rectangle out of a texture and turns it into the two spaces drawing needs:
 * texture coordinates, and world units around the pivot. Create tests its arguments before it
 * makes the object, so a refused call leaves nothing in the object store. The bounds depend only
 * on numbers kept in the sprite, while the texture coordinates need the texture to be alive.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Errors.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite* Sprite::Create(Texture2D* texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
                       const Vector4& border) {
    if (!texture) throw ArgumentNullError("texture");
    // Written as a negation so that NaN is refused too; GetBounds divides by this number.
    if (!(pixelsPerUnit > 0))
        throw ArgumentError("A sprite needs a positive number of pixels per unit.", "pixelsPerUnit");
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 || rect.xMax() > float(texture->GetWidth()) ||
        rect.yMax() > float(texture->GetHeight()))
        throw ArgumentError("The sprite's rect lies outside the texture '" + texture->GetName() + "'.", "rect");
    Sprite* sprite = ObjectStore::Create<Sprite>();
    sprite->texture_ = Ref<Texture2D>(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->border_ = border;
    sprite->SetName(texture->GetName());
    return sprite;
}

Rect Sprite::GetUVRect() const {
    Texture2D* t = texture_.Get();
    // Guards the divisions below: a destroyed texture or one with a zero side gives a default
    // rect.
    if (!t || t->GetWidth() == 0 || t->GetHeight() == 0) return Rect();
    float w = float(t->GetWidth()), h = float(t->GetHeight());
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

Bounds Sprite::GetBounds() const {
    Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
    Vector3 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
    return Bounds(center, size);
}

}  // namespace engine
