#pragma once
// GPU copies of meshes (one vertex array each), keyed by the mesh's identity and re-uploaded when its version
// grows. Vertex inputs: 0 position, 1 normal, 2 texture coordinates, 3 colour; 4-7 the instance's model matrix and
// 8-10 its normal matrix come from the instance buffer bound per draw. Needs the GL context to be current.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

class Mesh;

class GLMeshCache {
public:
    /// One mesh on the GPU.
    struct Entry {
        ObjectId id;
        uint64_t version = 0;
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        uint64_t lastFrame = 0;
    };

    GLMeshCache() = default;
    ~GLMeshCache();
    GLMeshCache(const GLMeshCache&) = delete;
    GLMeshCache& operator=(const GLMeshCache&) = delete;

    /// The GPU copy of `mesh`, uploaded when new or changed.
    const Entry& Get(const Mesh& mesh, uint64_t frame);
    /// Forgets meshes that no longer exist or were not drawn for a while.
    void Sweep(uint64_t frame);

    /// Bytes per vertex of the mesh layout, and per instance of the instance buffer.
    static constexpr int kVertexStride = 36;
    static constexpr int kInstanceStride = 100;
    /// Points the instance inputs of the bound vertex array at `offset` bytes into the bound array buffer.
    static void BindInstanceAttributes(uintptr_t offset);

private:
    static void Free(Entry& e);
    std::unordered_map<uint32_t, Entry> entries_;
};

}  // namespace engine
