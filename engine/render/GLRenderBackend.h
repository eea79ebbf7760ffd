#pragma once
// The OpenGL 3.3 backend: draws every camera's items (opaque mesh batches as instanced draws, then transparent
// items back to front, sprites, particles and lines through a quad batch), the cameras' full-screen passes and
// the overlay passes, into the window's context.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/DrawList.h"
#include "engine/render/GLMeshCache.h"
#include "engine/render/GLTextureCache.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"

namespace engine {

class GLProgram;
class Material;
class MaterialPropertyBlock;
class Window;

class GLRenderBackend : public RenderBackend {
public:
    /// Uses the window's context (current on this thread); throws an invalid-operation error below GL 3.3.
    explicit GLRenderBackend(Window& window);
    ~GLRenderBackend() override;
    GLRenderBackend(const GLRenderBackend&) = delete;
    GLRenderBackend& operator=(const GLRenderBackend&) = delete;

    bool IsHeadless() const override { return false; }
    void DrawFrame(RenderSystem& system) override;
    void DrawCamera(RenderSystem& system, Camera& camera) override;
    bool ReadPixels(const RenderTexture* source, int x, int y, int width, int height,
                    std::vector<Color32>& out) override;
    void Present() override;
    const RenderStats& GetStats() const override { return stats_; }

private:
    /// The values every program reads for one pass.
    struct PassUniforms {
        Matrix4x4 viewProj = Matrix4x4::identity();
        Matrix4x4 view = Matrix4x4::identity();
        Matrix4x4 proj = Matrix4x4::identity();
        Vector3 cameraPos;
        Vector3 lightDir{0, -1, 0};
        Vector3 lightColor;
        Vector3 ambient;
        Vector4 time;
        Vector4 screen;
    };

    const GLProgram* Program(const Shader& shader, uint32_t keywordMask);
    void Use(const GLProgram& program, const Matrix4x4& viewProj);
    void SetState(BlendMode blend, bool depthTest, bool depthWrite, CullMode cull);
    void Bind(const GLProgram& program, const Shader& shader, const Material& material,
              const MaterialPropertyBlock* block, const TextureRef& mainTexture);
    void SetPass(RenderSystem& system, const Matrix4x4& view, const Matrix4x4& proj, const Vector3& cameraPos,
                 int width, int height);

    void DrawCameraPass(RenderSystem& system, Camera& camera);
    void DrawItems(const RenderView& view);
    void DrawMeshBatch(const DrawItem& head, uint32_t count, uint32_t instanceOffset);
    void DrawDynamic(const QuadBatch::State& state, std::span<const QuadVertex> vertices,
                     std::span<const uint32_t> indices);
    void DrawFullScreen(const Material& material, RenderTexture& source);

    Window& window_;
    GLTextureCache textures_;
    GLMeshCache meshes_;
    struct ProgramEntry {
        ObjectId shader;
        std::unique_ptr<GLProgram> program;
    };
    std::unordered_map<uint64_t, ProgramEntry> programs_;
    unsigned dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0, instanceVbo_ = 0, emptyVao_ = 0;
    DrawList drawList_;
    std::vector<float> instanceData_;
    PassUniforms pass_;
    uint64_t passSerial_ = 0;
    RenderStats stats_;
    uint64_t frame_ = 0;
    RenderSystem* system_ = nullptr;
    // GL state as last set, to skip repeated calls.
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1;
    const GLProgram* program_ = nullptr;
    uint64_t programPass_ = ~uint64_t(0);
    // The last material binding, to skip re-binding equal neighbours.
    const GLProgram* boundProgram_ = nullptr;
    ObjectId boundMaterial_;
    uint64_t boundVersion_ = 0;
    TextureRef boundMainTexture_;
};

}  // namespace engine
