#pragma once
// GPU copies of textures, keyed by the texture's identity and re-uploaded when its version grows; the framebuffers
// of render textures; and the built-in textures shaders fall back on. Needs the GL context to be current.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/render/TextureRef.h"

namespace engine {

class GLTextureCache {
public:
    GLTextureCache();
    ~GLTextureCache();
    GLTextureCache(const GLTextureCache&) = delete;
    GLTextureCache& operator=(const GLTextureCache&) = delete;

    /// The GL texture of `texture`, uploaded when new or changed; 0 when it is gone or empty.
    unsigned Get(const TextureRef& texture);
    /// A built-in texture: "white", "black", "grey", "bump" or "particle" (a soft disc); white for other names.
    unsigned Builtin(std::string_view name) const;
    /// The framebuffer of a render texture, made (or remade at its size) on first use.
    unsigned Framebuffer(RenderTexture& texture);
    /// Forgets the GPU copies of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        ObjectId id;
        uint64_t version = 0;
        unsigned texture = 0;
        unsigned framebuffer = 0;
        unsigned depth = 0;
        int width = 0;
        int height = 0;
        int filter = -1;
        int wrap = -1;
    };
    Entry& Slot(ObjectId id);
    static void Free(Entry& e);

    std::unordered_map<uint32_t, Entry> entries_;
    unsigned white_ = 0, black_ = 0, grey_ = 0, bump_ = 0, particle_ = 0;
};

}  // namespace engine
