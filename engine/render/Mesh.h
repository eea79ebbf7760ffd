#pragma once
// Triangle geometry in local space: positions, normals, texture coordinates, colours, sub-meshes of indices,
// and blend shapes (named offsets that a renderer's weights mix in, e.g. a squash).
//
// Triangles face the side from which their corners run clockwise (the original engine's winding), so for a
// triangle (a, b, c) the face normal is Cross(b - a, c - a).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh : public Object {
public:
    /// One blend shape: per-vertex offsets at full weight (100).
    struct BlendShape {
        std::string name;
        std::vector<Vector3> deltaVertices;
        std::vector<Vector3> deltaNormals;  ///< empty: normals are left as they are
    };
    /// A range of the index list drawn with one material.
    struct SubMesh {
        uint32_t indexStart = 0;
        uint32_t indexCount = 0;
    };

    explicit Mesh(std::string name = "Mesh");
    Mesh(const Mesh& other);
    /// A new mesh owned by the engine until destroyed.
    static Mesh* Create(std::string name = "Mesh");

    ///@name Vertices (setting positions keeps the other streams, shapes and triangles only while they still fit)
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& GetVertices() const { return vertices_; }
    int GetVertexCount() const { return int(vertices_.size()); }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector3>& GetNormals() const { return normals_; }
    void SetUVs(std::vector<Vector2> uvs);
    const std::vector<Vector2>& GetUVs() const { return uvs_; }
    void SetColors(std::vector<Color> colors);
    const std::vector<Color>& GetColors() const { return colors_; }

    ///@name Triangles
    /// Sets the whole index list as one sub-mesh; indices outside the vertices are refused with an argument error.
    void SetTriangles(std::vector<uint32_t> triangles);
    /// Sets the indices of one sub-mesh (growing the sub-mesh count when needed).
    void SetTriangles(const std::vector<uint32_t>& triangles, int subMesh);
    /// All indices, sub-meshes one after the other.
    const std::vector<uint32_t>& GetIndices() const { return indices_; }
    std::vector<uint32_t> GetTriangles(int subMesh) const;
    int GetSubMeshCount() const { return int(subMeshes_.size()); }
    const SubMesh& GetSubMesh(int index) const { return subMeshes_.at(size_t(index)); }
    /// Removes every vertex, index and blend shape.
    void Clear();

    ///@name Derived data
    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    void RecalculateBounds();
    /// Bounds of the vertices in local space (kept up to date by the setters).
    const Bounds& GetBounds() const { return bounds_; }

    ///@name Blend shapes
    /// Adds a shape with offsets for every vertex; refused with an argument error when the lengths differ.
    void AddBlendShape(std::string name, std::vector<Vector3> deltaVertices, std::vector<Vector3> deltaNormals = {});
    /// Adds a shape that flattens the mesh along local Y by `amount` (0..1) toward its base and widens it in X and Z
    /// to keep the look of a squash.
    void AddSquashBlendShape(std::string name, float amount = 0.5f);
    int GetBlendShapeCount() const { return int(blendShapes_.size()); }
    /// Index of the shape with this name, or -1.
    int GetBlendShapeIndex(std::string_view name) const;
    const BlendShape& GetBlendShape(int index) const { return blendShapes_.at(size_t(index)); }
    /// Positions and normals with the shapes mixed in at `weights` (0..100 per shape; missing weights are 0).
    void ApplyBlendShapes(const std::vector<float>& weights, std::vector<Vector3>& positions,
                          std::vector<Vector3>& normals) const;

    /// Grows on every change, so the GPU copy knows when to upload again.
    uint64_t GetVersion() const { return version_; }

private:
    void Changed() { ++version_; }
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace engine
