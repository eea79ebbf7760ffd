/*
 * Holds a mesh's vertex streams, one index list cut into sub-mesh ranges, and blend shapes stored
 * as offsets per vertex. Vertices come first: setting them drops data that no longer fits and
 * refreshes the bounds, and triangles and blend shapes are checked against them. Edits end in
 * Changed(), though RecalculateBounds on its own does not call it. ApplyBlendShapes writes a
 * deformed copy into the caller's vectors and leaves the mesh as it is.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Errors.h"

namespace engine {

Mesh::Mesh(std::string name) : Object(std::move(name)) {}

Mesh::Mesh(const Mesh& other)
    : Object(other),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      indices_(other.indices_),
      subMeshes_(other.subMeshes_),
      blendShapes_(other.blendShapes_),
      bounds_(other.bounds_) {}

Mesh* Mesh::Create(std::string name) {
    return ObjectStore::Create<Mesh>(std::move(name));
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    // Streams of the same length are kept, so moving the vertices of an unchanged layout does not
    // lose them; the normals then describe the old shape until they are recalculated.
    if (normals_.size() != vertices_.size()) normals_.clear();
    if (uvs_.size() != vertices_.size()) uvs_.clear();
    if (colors_.size() != vertices_.size()) colors_.clear();
    std::erase_if(blendShapes_, [&](const BlendShape& b) { return b.deltaVertices.size() != vertices_.size(); });
    // Triangles that would reach past the new vertices go with them rather than read out of range.
    if (std::any_of(indices_.begin(), indices_.end(), [&](uint32_t i) { return i >= vertices_.size(); })) {
        indices_.clear();
        subMeshes_.clear();
    }
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Changed();
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    uvs_ = std::move(uvs);
    Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Changed();
}

// The checks run before the first change, so a refused list leaves the mesh as it was. The whole
// list becomes sub-mesh 0 and earlier sub-meshes go.
void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) throw ArgumentError("The index count must be a multiple of 3.", "triangles");
    for (uint32_t i : triangles)
        if (i >= vertices_.size()) throw ArgumentError("A triangle index is outside the vertices.", "triangles");
    indices_ = std::move(triangles);
    subMeshes_.assign(1, SubMesh{0, uint32_t(indices_.size())});
    Changed();
}

void Mesh::SetTriangles(const std::vector<uint32_t>& triangles, int subMesh) {
    if (subMesh < 0) throw ArgumentError("The sub-mesh index is negative.", "subMesh");
    if (triangles.size() % 3 != 0) throw ArgumentError("The index count must be a multiple of 3.", "triangles");
    for (uint32_t i : triangles)
        if (i >= vertices_.size()) throw ArgumentError("A triangle index is outside the vertices.", "triangles");
    std::vector<std::vector<uint32_t>> parts;
    for (int i = 0; i < GetSubMeshCount(); ++i)
        parts.push_back(GetTriangles(i));
    // An index past the end adds empty sub-meshes in between: with one sub-mesh, setting number 3
    // gives four, of which 1 and 2 are empty.
    if (int(parts.size()) <= subMesh) parts.resize(size_t(subMesh) + 1);
    parts[size_t(subMesh)] = triangles;
    indices_.clear();
    subMeshes_.clear();
    // Ranges are laid end to end, so each start is the index count so far: parts of 3 and 6
    // indices start at 0 and 3.
    for (auto& p : parts) {
        subMeshes_.push_back(SubMesh{uint32_t(indices_.size()), uint32_t(p.size())});
        indices_.insert(indices_.end(), p.begin(), p.end());
    }
    Changed();
}

std::vector<uint32_t> Mesh::GetTriangles(int subMesh) const {
    const SubMesh& s = GetSubMesh(subMesh);
    return {indices_.begin() + s.indexStart, indices_.begin() + s.indexStart + s.indexCount};
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    subMeshes_.clear();
    blendShapes_.clear();
    bounds_ = Bounds();
    Changed();
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size(), Vector3::zero());
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large triangles weigh more in a shared vertex's normal.
        Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vector3& v : n)
        v = v.Normalized();
    normals_ = std::move(n);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals) {
    if (deltaVertices.size() != vertices_.size())
        throw ArgumentError("A blend shape needs one offset per vertex.", "deltaVertices");
    if (!deltaNormals.empty() && deltaNormals.size() != vertices_.size())
        throw ArgumentError("A blend shape needs one normal offset per vertex.", "deltaNormals");
    blendShapes_.push_back(BlendShape{std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
    Changed();
}

// The base height stays while the rest sinks and spreads. With base 0 and amount 0.5, a vertex at
// y = 2 and 1 from the centre in x goes to y = 1 and 1.25 from the centre. The bounds must match
// the vertices when this is called, as base and centre come from them.
void Mesh::AddSquashBlendShape(std::string name, float amount) {
    const float base = bounds_.min().y;
    const Vector3 c = bounds_.center;
    std::vector<Vector3> delta(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vector3& v = vertices_[i];
        Vector3 squashed{c.x + (v.x - c.x) * (1 + amount * 0.5f), base + (v.y - base) * (1 - amount),
                         c.z + (v.z - c.z) * (1 + amount * 0.5f)};
        delta[i] = squashed - v;
    }
    AddBlendShape(std::move(name), std::move(delta));
}

// The first match wins when names repeat, as AddBlendShape accepts duplicates; -1 means none.
int Mesh::GetBlendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == name) return int(i);
    return -1;
}

// Weights are percentages, 100 being the full offset, and shapes add up: an offset of 2 at weight
// 50 and one of 1 at weight 100 move a vertex by 2. Weights are not clamped; missing ones count as
// 0 and extra ones are ignored.
void Mesh::ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& positions,
                            std::vector<Vector3>& normals) const {
    positions = vertices_;
    normals = normals_;
    for (size_t s = 0; s < blendShapes_.size() && s < weights.size(); ++s) {
        const float w = weights[s] / 100.0f;
        if (w == 0) continue;
        const BlendShape& shape = blendShapes_[s];
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] += shape.deltaVertices[i] * w;
        if (!shape.deltaNormals.empty() && normals.size() == positions.size())
            for (size_t i = 0; i < normals.size(); ++i)
                normals[i] += shape.deltaNormals[i] * w;
    }
    for (Vector3& n : normals)
        n = n.Normalized();
}

}  // namespace engine
