#pragma once
// The joints and the mesh collider as scene and template files name them, with the original engine's property
// names: every joint has "connectedBody" (an object of the same file), "anchor", "axis", "connectedAnchor",
// "autoConfigureConnectedAnchor", "enableCollision", "breakForce" and "breakTorque"; limits, springs, motors and
// drives are objects of their members ({"min": -45, "max": 45, "bounciness": 0}). A limit out of its range is
// logged and the joint keeps its default limit. MeshCollider takes "sharedMesh" (a built-in shape's name or a mesh
// asset) and "convex".

namespace engine {

/// Links the physics content types that LinkEngineTypes does not; LinkEngineTypes runs it.
void LinkPhysicsTypes();

}  // namespace engine
