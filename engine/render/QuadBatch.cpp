/*
 * Gathers geometry into one vertex and one index array and passes them to the sink when the state
 * they were collected under is about to change. The drawing calls go through Prepare, which
 * flushes on a new texture, material or block, and then append. State setters flush before they
 * write, since one State describes everything collected so far.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

QuadBatch::QuadBatch(Sink sink) : sink_(std::move(sink)) {}

void QuadBatch::SetTransform(const Matrix4x4& transform) {
    Flush();
    state_.transform = transform;
}

void QuadBatch::SetScissor(const Rect& pixels) {
    Flush();
    state_.scissor = true;
    state_.scissorRect = pixels;
}

void QuadBatch::ClearScissor() {
    Flush();
    state_.scissor = false;
}

void QuadBatch::SetDepthTest(bool enabled) {
    if (state_.depthTest == enabled) return;
    Flush();
    state_.depthTest = enabled;
}

void QuadBatch::Prepare(TextureRef texture, const Material* material, const MaterialPropertyBlock* block) {
    // Resolved before the comparison, so that passing null and naming the default material
    // explicitly share a draw.
    if (!material) material = defaultMaterial_;
    if (!indices_.empty() && (state_.texture != texture || state_.material != material || state_.block != block))
        Flush();
    state_.texture = texture;
    state_.material = material;
    state_.block = block;
}

void QuadBatch::DrawQuad(const Vector3 (&corners)[4], const Vector2 (&uvs)[4], Color color, TextureRef texture,
                         const Material* material, const MaterialPropertyBlock* block) {
    Prepare(texture, material, block);
    // Read after Prepare, because a flush there empties the array and restarts the indices at 0. A
    // second quad in the same draw has base 4 and adds 4, 5, 6, 6, 7, 4.
    const uint32_t base = uint32_t(vertices_.size());
    const Color32 c(color);
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(QuadVertex{corners[i], uvs[i], c});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void QuadBatch::DrawRect(const Rect& rect, const Rect& uv, Color color, TextureRef texture, const Material* material) {
    const Vector3 corners[4] = {{rect.xMin(), rect.yMin(), 0},
                                {rect.xMin(), rect.yMax(), 0},
                                {rect.xMax(), rect.yMax(), 0},
                                {rect.xMax(), rect.yMin(), 0}};
    const Vector2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    DrawQuad(corners, uvs, color, texture, material);
}

void QuadBatch::DrawTriangles(std::span<const QuadVertex> vertices, std::span<const uint32_t> indices,
                              TextureRef texture, const Material* material, const MaterialPropertyBlock* block) {
    if (indices.empty()) return;
    // Checked before Prepare, so a rejected list neither flushes nor changes the state.
    for (uint32_t i : indices)
        if (i >= vertices.size()) return;  // a broken list draws nothing rather than garbage
    Prepare(texture, material, block);
    const uint32_t base = uint32_t(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices)
        indices_.push_back(base + i);
}

void QuadBatch::Flush() {
    if (indices_.empty()) return;
    ++drawCalls_;
    // The spans point into the batch's own arrays, which are cleared right after, so a sink must
    // copy what it wants to keep.
    if (sink_) sink_(state_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
