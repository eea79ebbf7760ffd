/*
 * Keeps one vertex array with its vertex and index buffers per mesh, uploaded on first use and
 * again when the mesh's version changes. Get looks up the entry and stamps it with the frame;
 * Sweep uses that stamp to free entries unused for long. All of it, the destructor included, needs
 * the GL context to be current.
 */
#include "engine/render/GLMeshCache.h"

#include <epoxy/gl.h>

#include <cstring>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Mesh.h"

namespace engine {

GLMeshCache::~GLMeshCache() {
    for (auto& [index, e] : entries_)
        Free(e);
}

void GLMeshCache::Free(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
    // Zeroed names make a second Free harmless and tell Get to create new objects.
    e.vao = e.vbo = e.ibo = 0;
}

// Needs the vertex array and the instance buffer bound beforehand, since each pointer call records
// the current GL_ARRAY_BUFFER. From `offset`, locations 4 to 7 read four vec4 at bytes 0 to 63 and
// locations 8 to 10 three vec3 at 64 to 99. Divisor 1 advances them once per instance.
void GLMeshCache::BindInstanceAttributes(uintptr_t offset) {
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(GLuint(4 + c));
        glVertexAttribPointer(GLuint(4 + c), 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(offset + uintptr_t(c) * 16));
        glVertexAttribDivisor(GLuint(4 + c), 1);
    }
    for (int c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(GLuint(8 + c));
        glVertexAttribPointer(GLuint(8 + c), 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(offset + 64 + uintptr_t(c) * 12));
        glVertexAttribDivisor(GLuint(8 + c), 1);
    }
}

const GLMeshCache::Entry& GLMeshCache::Get(const Mesh& mesh, uint64_t frame) {
    // Entries are keyed by index alone, so another object may find an old entry here; the full id
    // comparison below catches that. A new version of the same mesh keeps its GL names and only
    // refills the buffers.
    Entry& e = entries_[mesh.GetObjectId().index];
    e.lastFrame = frame;
    if (e.id == mesh.GetObjectId() && e.version == mesh.GetVersion() && e.vao) return e;
    if (e.id != mesh.GetObjectId()) Free(e);
    e.id = mesh.GetObjectId();
    e.version = mesh.GetVersion();

    const auto& pos = mesh.GetVertices();
    const auto& nrm = mesh.GetNormals();
    const auto& uvs = mesh.GetUVs();
    const auto& col = mesh.GetColors();
    std::vector<uint8_t> data(pos.size() * kVertexStride);
    for (size_t i = 0; i < pos.size(); ++i) {
        // Missing attributes get defaults: normal (0, 1, 0), UV (0, 0) and, below, white. The
        // floats fill bytes 0 to 31 and the colour 32 to 35, which the attribute offsets further
        // down must match.
        float f[8] = {pos[i].x, pos[i].y, pos[i].z, 0, 1, 0, 0, 0};
        if (i < nrm.size()) {
            f[3] = nrm[i].x;
            f[4] = nrm[i].y;
            f[5] = nrm[i].z;
        }
        if (i < uvs.size()) {
            f[6] = uvs[i].x;
            f[7] = uvs[i].y;
        }
        Color32 c = i < col.size() ? Color32(col[i]) : Color32(255, 255, 255, 255);
        uint8_t* out = &data[i * kVertexStride];
        std::memcpy(out, f, sizeof f);
        const uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(out + 32, rgba, 4);
    }
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size()), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride, reinterpret_cast<const void*>(32));
    // The vertex array remembers this binding, so it must be made while e.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    const auto& indices = mesh.GetIndices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return e;
}

void GLMeshCache::Sweep(uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The difference is unsigned, so `frame` must not run backwards. An entry last used in
        // frame 100 survives a sweep at 700 and goes at 701.
        Entry& e = it->second;
        // Morphed copies change identity often; drop what was not drawn for ten seconds or so.
        if (!IsAlive(e.id) || frame - e.lastFrame > 600) {
            Free(e);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
