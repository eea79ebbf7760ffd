/*
 * Keeps a texture's object id and kind instead of a pointer, and looks the id up at each access,
 * so a destroyed texture reads as null and its size as 0.
 */
#include "engine/render/TextureRef.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureRef::TextureRef(const Texture2D* texture) {
    // A null pointer leaves the handle equal to a default one.
    if (!texture) return;
    id_ = texture->GetObjectId();
    kind_ = Kind::Texture2D;
}

TextureRef::TextureRef(const RenderTexture* texture) {
    if (!texture) return;
    id_ = texture->GetObjectId();
    kind_ = Kind::RenderTexture;
}

Texture2D* TextureRef::AsTexture2D() const {
    // The cast has no check of its own; it relies on the constructors setting kind and id
    // together.
    return kind_ == Kind::Texture2D ? static_cast<Texture2D*>(ObjectStore::Resolve(id_)) : nullptr;
}

RenderTexture* TextureRef::AsRenderTexture() const {
    return kind_ == Kind::RenderTexture ? static_cast<RenderTexture*>(ObjectStore::Resolve(id_)) : nullptr;
}

int TextureRef::GetWidth() const {
    if (Texture2D* t = AsTexture2D()) return t->GetWidth();
    if (RenderTexture* t = AsRenderTexture()) return t->GetWidth();
    return 0;
}

int TextureRef::GetHeight() const {
    if (Texture2D* t = AsTexture2D()) return t->GetHeight();
    if (RenderTexture* t = AsRenderTexture()) return t->GetHeight();
    return 0;
}

}  // namespace engine
