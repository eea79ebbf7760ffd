#pragma once
// The rendering components and assets as scene, template and asset files name them, with the original engine's
// property names:
//   - every renderer has "materials" (a list of material assets: by resource path, catalogue address, file or
//     inline) and "sortingOrder"; renderers naming the same material share it;
//   - MeshFilter "mesh", MeshRenderer "color" (a tint of the renderer's own copy of the lit material),
//     SkinnedMeshRenderer "sharedMesh" and "blendShapeWeights", SpriteRenderer, ParticleSystem (its modules);
//   - material files (".mat"): the material's fields as one object,
//         {"shader": "Standard", "color": "#FF8800", "emissionColor": [1, 0.5, 0], "mainTexture": {"file": ..},
//          "mainTextureScale": [2, 2], "floats": {"_Glossiness": 0.2}, "keywords": ["SHINE_ON"],
//          "renderQueue": 3000, "transparent": true}
//     and the same object under "fields" of an inline {"type": "Material", "fields": {..}};
//   - mesh files (".mesh"): {"vertices": [[x, y, z], ..], "triangles": [0, 1, 2, ..], "normals": [..], "uv": [..],
//     "blendShapes": [{"name": "Squash", "deltaVertices": [..]}]}.
// A mesh field names a built-in shape ("Cube") or a mesh asset.

namespace engine {

/// Links the rendering content types and registers the material and mesh file kinds; LinkEngineTypes runs it.
void LinkRenderTypes();

}  // namespace engine
