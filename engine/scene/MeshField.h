#pragma once
// A mesh as content names it: a built-in shape's name ("Cylinder") or a mesh asset ({"file": "meshes/Ramp.mesh"}).
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

FW_ENUM_NAMES(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad)

/// The value of a mesh field; reads as a built-in shape or a mesh asset.
struct MeshField {
    Mesh* mesh = nullptr;

    bool ReadField(const Json& json, FieldReader& reader) {
        if (json.is_string()) {
            auto type = ParseEnum<PrimitiveType>(json.get_ref<const std::string&>());
            if (!type)
                return reader.Fail(json.dump() +
                                   " is not a built-in shape (Sphere, Capsule, Cylinder, Cube, Plane, Quad)");
            mesh = PrimitiveMesh::Get(*type);
            return true;
        }
        if (!json.is_object())
            return reader.Fail(field_detail::Expected("a built-in shape's name or a mesh asset", json));
        return FieldCodec<Mesh*>::Read(json, mesh, reader);
    }
};

}  // namespace engine
