#pragma once
// The built-in shapes, made in code with the original engine's sizes: a unit cube, a sphere of diameter 1, a
// cylinder and a capsule 2 high and 1 across (along Y), a 10 × 10 plane facing up and a 1 × 1 quad facing -Z.
// The cube and the cylinder carry one blend shape, "Squash" (index 0), that flattens them toward their base.
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Mesh;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

class PrimitiveMesh {
public:
    /// Name of the squash blend shape of the cube and the cylinder.
    static constexpr const char* kSquashShape = "Squash";
    /// A new mesh of the shape (not owned by the engine: the caller keeps it).
    static std::unique_ptr<Mesh> Build(PrimitiveType type);
    /// The shared mesh of the shape, owned by the render system of the running application.
    static Mesh* Get(PrimitiveType type);
    /// A new object at the root of the active scene with a MeshFilter of the shape and a MeshRenderer with the
    /// default lit material (no collider: colliders belong to physics).
    static GameObject* CreateObject(PrimitiveType type, std::string name = {});
    /// The shape's name ("Cube").
    static const char* Name(PrimitiveType type);
};

}  // namespace engine
