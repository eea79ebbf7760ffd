/*
 * Collects graphics' meshes into shared vertex and index arrays, with one command per mesh
 * section, and later replays the commands into a quad batch. AddMesh places and tints vertices on
 * the CPU, so a command needs only its ranges and drawing state. Commands keep the order they were
 * added in, which is also the painting order. Clear must run before a new frame's meshes are
 * added, or the old ones are drawn again.
 */
#include "engine/ui/UIDrawList.h"

#include <span>

#include "engine/render/Material.h"

namespace engine {
namespace {

// The clip rectangle counts only when both commands are clipped; a leftover rectangle on unclipped
// ones does not separate them.
bool SameState(const UIDrawCommand& a, const UIDrawCommand& b) {
    return a.texture == b.texture && a.material == b.material && a.clipped == b.clipped &&
           (!a.clipped || a.clipRect == b.clipRect) && a.camera.GetObjectId() == b.camera.GetObjectId();
}

}  // namespace

void UIDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

void UIDrawList::AddMesh(const UIMesh& mesh, const Matrix4x4& localToWorld, Color tint, float alpha,
                         TextureRef mainTexture, const Material* material, bool clipped, const Rect& clipRect,
                         Camera* camera, int sortingOrder, ObjectId graphic) {
    if (mesh.IsEmpty()) return;
    const uint32_t first = uint32_t(vertices_.size());
    tint.a *= alpha;
    for (const UIVertex& v : mesh.vertices) {
        const Color c = Color(v.color) * tint;
        vertices_.push_back(QuadVertex{localToWorld.MultiplyPoint3x4(v.position), v.uv0, Color32(c)});
    }
    for (const UIMeshSection& s : mesh.sections) {
        UIDrawCommand cmd;
        cmd.texture = s.ownTexture ? s.texture : mainTexture;
        cmd.material = material;
        cmd.clipped = clipped;
        cmd.clipRect = clipRect;
        cmd.camera = camera;
        // Sections share the mesh's whole vertex range, and indices are copied unshifted. For a
        // mesh added after 100 vertices, each command has firstVertex 100 while its indices still
        // count from 0.
        cmd.firstVertex = first;
        cmd.vertexCount = uint32_t(mesh.vertices.size());
        cmd.firstIndex = uint32_t(indices_.size());
        cmd.indexCount = s.indexCount;
        cmd.sortingOrder = sortingOrder;
        cmd.graphic = graphic;
        indices_.insert(indices_.end(), mesh.indices.begin() + s.firstIndex,
                        mesh.indices.begin() + s.firstIndex + s.indexCount);
        commands_.push_back(cmd);
    }
}

std::vector<const UIDrawCommand*> UIDrawList::CommandsOf(ObjectId graphic) const {
    std::vector<const UIDrawCommand*> out;
    for (const UIDrawCommand& c : commands_)
        if (c.graphic == graphic) out.push_back(&c);
    return out;
}

int UIDrawList::CountBatches() const {
    int n = 0;
    // Only direct neighbours merge, because order matters: states A, B, A make three batches.
    for (size_t i = 0; i < commands_.size(); ++i)
        if (i == 0 || !SameState(commands_[i - 1], commands_[i])) ++n;
    return n;
}

void UIDrawList::Submit(QuadBatch& batch, Matrix4x4 screen) const {
    ObjectId currentCamera;
    bool first = true, scissor = false;
    Rect scissorRect;
    batch.SetTransform(screen);
    batch.ClearScissor();
    for (const UIDrawCommand& cmd : commands_) {
        const Camera* camera = cmd.camera.Get();
        // A null camera alone is ambiguous. An unset one means screen pixels, but a destroyed one
        // leaves world-space vertices that the screen transform would misplace, so the command is
        // skipped.
        if (!cmd.camera.IsUnset() && !camera) continue;  // its camera is gone
        if (first || !(cmd.camera.GetObjectId() == currentCamera)) {
            batch.SetTransform(camera ? camera->GetViewProjectionMatrix() : screen);
            currentCamera = cmd.camera.GetObjectId();
        }
        if (cmd.clipped != scissor || (cmd.clipped && !(cmd.clipRect == scissorRect))) {
            if (cmd.clipped)
                batch.SetScissor(cmd.clipRect);
            else
                batch.ClearScissor();
            scissor = cmd.clipped;
            scissorRect = cmd.clipRect;
        }
        first = false;
        const std::span<const QuadVertex> vertices(vertices_.data() + cmd.firstVertex, cmd.vertexCount);
        const std::span<const uint32_t> indices(indices_.data() + cmd.firstIndex, cmd.indexCount);
        batch.DrawTriangles(vertices, indices, cmd.texture, cmd.material);
    }
    // Flushing comes first so that pending triangles are still drawn with their own clip; clearing
    // afterwards keeps that clip from affecting later users of the batch.
    batch.Flush();
    batch.ClearScissor();
}

}  // namespace engine
