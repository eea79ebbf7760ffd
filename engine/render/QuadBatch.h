#pragma once
// Collects coloured, textured quads and triangle lists and hands them on in as few draws as it can: consecutive
// quads with the same texture, material, property block and state share one draw. The UI draws through it, and so
// do sprites, particles and lines inside a camera's pass.
//
// Geometry is given in the space of the current transform (screen pixels for overlay passes). Nothing is drawn
// until Flush (a state change or the end of the pass flushes by itself).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextureRef.h"

namespace engine {

class Material;
class MaterialPropertyBlock;

/// One vertex of the batch.
struct QuadVertex {
    Vector3 position;  ///< in the space of the batch's transform
    Vector2 uv;        ///< texture coordinates
    Color32 color;     ///< multiplies the texture
};

class QuadBatch {
public:
    /// The state one draw of the batch is made with.
    struct State {
        TextureRef texture;                  ///< bound as "_MainTex"; empty: the material's own
        const Material* material = nullptr;  ///< null: the batch's default material
        const MaterialPropertyBlock* block = nullptr;
        Matrix4x4 transform = Matrix4x4::identity();  ///< geometry space to clip space
        bool scissor = false;
        Rect scissorRect;  ///< in target pixels, when `scissor`
        bool depthTest = false;
    };
    /// Receives each finished draw.
    using Sink = std::function<void(const State&, std::span<const QuadVertex>, std::span<const uint32_t>)>;

    explicit QuadBatch(Sink sink = {});

    ///@name State (changes flush what was collected)
    void SetTransform(const Matrix4x4& transform);
    const Matrix4x4& GetTransform() const { return state_.transform; }
    /// Limits drawing to a rectangle of target pixels.
    void SetScissor(const Rect& pixels);
    void ClearScissor();
    void SetDepthTest(bool enabled);
    /// The material used for draws that name none.
    void SetDefaultMaterial(const Material* material) { defaultMaterial_ = material; }
    const Material* GetDefaultMaterial() const { return defaultMaterial_; }

    ///@name Drawing
    /// A quad from its corners (bottom left, top left, top right, bottom right) and their texture coordinates.
    void DrawQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color color, TextureRef texture,
                  const Material* material = nullptr, const MaterialPropertyBlock* block = nullptr);
    /// An axis-aligned rectangle showing `uv` (normalised) of the texture.
    void DrawRect(const Rect& rect, const Rect& uv, Color color, TextureRef texture,
                  const Material* material = nullptr);
    /// Triangles indexing into `vertices`.
    void DrawTriangles(std::span<const QuadVertex> vertices, std::span<const uint32_t> indices, TextureRef texture,
                       const Material* material = nullptr, const MaterialPropertyBlock* block = nullptr);
    /// Hands what was collected to the sink.
    void Flush();

    ///@name Statistics
    /// Draws handed on since the last reset.
    int GetDrawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

private:
    void Prepare(TextureRef texture, const Material* material, const MaterialPropertyBlock* block);

    Sink sink_;
    State state_;
    const Material* defaultMaterial_ = nullptr;
    std::vector<QuadVertex> vertices_;
    std::vector<uint32_t> indices_;
    int drawCalls_ = 0;
};

}  // namespace engine
