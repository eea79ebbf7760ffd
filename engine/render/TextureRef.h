#pragma once
// A weak handle on something a shader can sample: a Texture2D or a RenderTexture.
#include <cstddef>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {

class Texture2D;
class RenderTexture;

/// A texture held by identity; reads as empty once the texture is destroyed.
class TextureRef {
public:
    /// What the handle points at.
    enum class Kind : uint8_t { None, Texture2D, RenderTexture };

    TextureRef() = default;
    TextureRef(std::nullptr_t) {}
    TextureRef(const Texture2D* texture);
    TextureRef(const RenderTexture* texture);

    ///@name Target
    /// The texture, or null when it is another kind or gone.
    Texture2D* AsTexture2D() const;
    RenderTexture* AsRenderTexture() const;
    Kind GetKind() const { return kind_; }
    ObjectId GetObjectId() const { return id_; }
    /// True while the texture lives.
    explicit operator bool() const { return kind_ != Kind::None && ObjectStore::Resolve(id_) != nullptr; }
    /// Size in pixels; 0 when empty.
    int GetWidth() const;
    int GetHeight() const;

    friend bool operator==(const TextureRef& a, const TextureRef& b) { return a.id_ == b.id_ && a.kind_ == b.kind_; }

private:
    ObjectId id_;
    Kind kind_ = Kind::None;
};

}  // namespace engine
