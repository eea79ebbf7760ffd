/*
 * Keeps GL copies of textures and render targets up to date, making each one when it is first
 * asked for. Get and Framebuffer both find their entry through Slot, which replaces an entry left
 * by another object, and Get passes render textures on to Framebuffer, so one entry holds the
 * image that is drawn into and later sampled. Creating or uploading rebinds GL_TEXTURE_2D on the
 * active unit, so a caller has to bind the result itself afterwards. Sweep drops the entries of
 * dead objects.
 */
#include "engine/render/GLTextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Leaves the new texture bound, which Get relies on for its mipmap and filter calls. Null pixels
// only reserve storage, as Framebuffer needs. The minifying filter must be set: GL's default
// expects mipmaps, and without them the texture would be incomplete.
GLuint MakeTexture(int w, int h, const void* pixels, GLint filter, GLint wrap) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

GLuint Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t px[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    return MakeTexture(2, 2, px, GL_NEAREST, GL_REPEAT);
}

GLint GlWrap(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            return GL_REPEAT;
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
        // GL 3.3 has no mirror-once mode in its core, so both mirror modes repeat.
        case TextureWrapMode::MirrorOnce:
            return GL_MIRRORED_REPEAT;
    }
    return GL_REPEAT;
}

}  // namespace

GLTextureCache::GLTextureCache() {
    white_ = Solid(255, 255, 255, 255);
    black_ = Solid(0, 0, 0, 255);
    grey_ = Solid(128, 128, 128, 255);
    // Decoded as c * 2 - 1 this is about (0, 0, 1), a normal that leaves the surface flat.
    bump_ = Solid(128, 128, 255, 255);
    // A soft round dot for particles.
    const int n = 64;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep eases the falloff at the centre and the rim: halfway out alpha is still
            // 0.5, while a quarter of the way out 0.75 becomes 0.84.
            a = a * a * (3 - 2 * a);
            uint8_t* p = &px[(size_t(y) * n + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    particle_ = MakeTexture(n, n, px.data(), GL_LINEAR, GL_CLAMP_TO_EDGE);
}

GLTextureCache::~GLTextureCache() {
    for (auto& [index, e] : entries_)
        Free(e);
    const GLuint builtins[] = {white_, black_, grey_, bump_, particle_};
    glDeleteTextures(5, builtins);
}

void GLTextureCache::Free(Entry& e) {
    if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    if (e.texture) glDeleteTextures(1, &e.texture);
    // Zeroed names let Free run again on the same entry without deleting anything twice.
    e.framebuffer = e.depth = e.texture = 0;
}

GLTextureCache::Entry& GLTextureCache::Slot(ObjectId id) {
    // The map is keyed by index alone, so a different id here means the index now belongs to
    // another object and the old GL names must go.
    Entry& e = entries_[id.index];
    if (e.id != id) {
        Free(e);
        e = Entry{};
        e.id = id;
    }
    return e;
}

unsigned GLTextureCache::Builtin(std::string_view name) const {
    if (name == "black") return black_;
    if (name == "grey" || name == "gray") return grey_;
    if (name == "bump") return bump_;
    if (name == "particle") return particle_;
    return white_;
}

unsigned GLTextureCache::Get(const TextureRef& ref) {
    if (RenderTexture* rt = ref.AsRenderTexture()) {
        Framebuffer(*rt);
        return Slot(rt->GetObjectId()).texture;
    }
    Texture2D* t = ref.AsTexture2D();
    if (!t || t->GetWidth() <= 0 || t->GetHeight() <= 0) return 0;
    const auto& pixels = t->RawPixels();
    // GL reads width × height pixels from the pointer without knowing its length, so a mismatch
    // must stop here.
    if (pixels.size() != size_t(t->GetWidth()) * size_t(t->GetHeight())) return 0;
    Entry& e = Slot(t->GetObjectId());
    const int filter = int(t->GetFilterMode()), wrap = int(t->GetWrapMode());
    if (e.texture && e.version == t->GetVersion() && e.filter == filter && e.wrap == wrap) return e.texture;
    const bool mips = t->GetFilterMode() == FilterMode::Trilinear;
    const GLint mag = t->GetFilterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // With the size unchanged the storage is refilled in place; a new size needs a new texture.
    if (!e.texture || e.width != t->GetWidth() || e.height != t->GetHeight()) {
        if (e.texture) glDeleteTextures(1, &e.texture);
        e.texture = MakeTexture(t->GetWidth(), t->GetHeight(), pixels.data(), mag, GlWrap(t->GetWrapMode()));
    } else {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->GetWidth(), t->GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(t->GetWrapMode()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(t->GetWrapMode()));
    }
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // MakeTexture set a minifying filter that ignores mipmaps, so trilinear textures get theirs
    // here, once the levels exist.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mips ? GL_LINEAR_MIPMAP_LINEAR : mag);
    e.width = t->GetWidth();
    e.height = t->GetHeight();
    e.version = t->GetVersion();
    e.filter = filter;
    e.wrap = wrap;
    return e.texture;
}

unsigned GLTextureCache::Framebuffer(RenderTexture& rt) {
    Entry& e = Slot(rt.GetObjectId());
    if (e.framebuffer && e.width == rt.GetWidth() && e.height == rt.GetHeight()) return e.framebuffer;
    Free(e);
    // The binding is saved and put back because Get can come here while another target is being
    // drawn into.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    e.width = rt.GetWidth();
    e.height = rt.GetHeight();
    e.texture = MakeTexture(e.width, e.height, nullptr, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &e.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
    // A depth of 24 or more gets a stencil too, and the attachment point must match that format;
    // lower values get 16-bit depth alone, and 0 gets no buffer.
    if (rt.GetDepth() > 0) {
        glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, rt.GetDepth() >= 24 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16,
                              e.width, e.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER,
                                  rt.GetDepth() >= 24 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, e.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Debug::LogError("A render texture of " + std::to_string(e.width) + "x" + std::to_string(e.height) +
                        " cannot be drawn into on this GPU.");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    rt.Create();
    return e.framebuffer;
}

void GLTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!IsAlive(it->second.id)) {
            Free(it->second);
            // erase returns the next entry, so the iterator is advanced by hand only in the other
            // branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
