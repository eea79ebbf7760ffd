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

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/LoadContext.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MeshField.h"

namespace engine {

FW_ENUM_NAMES(ParticleSystemSimulationSpace, Local, World)
FW_ENUM_NAMES(ParticleSystemStopAction, None, Disable, Destroy, Callback)
FW_ENUM_NAMES(ParticleSystemShapeType, Point, Sphere, Hemisphere, Cone, Box)

/// A particle value: a number, [min, max] or {"min": .., "max": ..}.
template <>
struct FieldCodec<ParticleMinMax> {
    static constexpr bool kHasReferences = false;
    static bool Read(const Json& json, ParticleMinMax& value, FieldReader& reader) {
        if (json.is_number()) {
            float constant = 0;
            if (!FieldCodec<float>::Read(json, constant, reader)) return false;
            value = ParticleMinMax(constant);
            return true;
        }
        static constexpr const char* kNames[] = {"min", "max"};
        float parts[2] = {value.min, value.max};
        if (!field_detail::ReadFloats(json, parts, 2, kNames, reader)) return false;
        value = ParticleMinMax(parts[0], parts[1]);
        return true;
    }
};

FW_JSON_RECORD(ParticleBurst, time, count, cycles, repeatInterval)
FW_JSON_RECORD(ParticleSystem::MainModule, duration, loop, startDelay, startLifetime, startSpeed, startSize,
               startRotation, startColor, startColorMax, randomColor, gravityModifier, simulationSpace, playOnAwake,
               maxParticles, stopAction, simulationSpeed, useUnscaledTime)
FW_JSON_RECORD(ParticleSystem::EmissionModule, enabled, rateOverTime, bursts)
FW_JSON_RECORD(ParticleSystem::ShapeModule, enabled, shapeType, angle, radius, boxSize)
FW_JSON_RECORD(ParticleSystem::OverLifetimeModule, enabled, startColor, endColor, startSize, endSize)

namespace {

/// A shader field: the shader's name. An unknown name is a problem and the field keeps its shader.
struct ShaderName {
    Shader* shader = nullptr;
    bool ReadField(const Json& json, FieldReader& reader) {
        if (!json.is_string()) return reader.Fail(field_detail::Expected("a shader name", json));
        Shader* found = Shader::Find(json.get_ref<const std::string&>());
        if (!found) return reader.Fail("there is no shader called " + json.dump());
        shader = found;
        return true;
    }
};

/// Named values of a material ({"_Glossiness": 0.5}); each is set as it is read.
template <class V>
struct NamedValues {
    std::map<std::string, V> values;
    bool ReadField(const Json& json, FieldReader& reader) {
        if (!json.is_object()) return reader.Fail(field_detail::Expected("an object of named values", json));
        for (auto it = json.begin(); it != json.end(); ++it) {
            V value{};
            const bool clean = reader.error.empty();
            if (FieldCodec<V>::Read(it.value(), value, reader))
                values[it.key()] = value;
            else if (clean)
                reader.error = "'" + it.key() + "': " + reader.error;
        }
        return true;
    }
};

Color TintOf(const MeshRenderer& r) {
    const Material* m = r.GetSharedMaterial();
    return m ? m->GetColor() : Color::white();
}

void Tint(MeshRenderer& r, Color color) {
    if (!r.GetSharedMaterial()) r.SetSharedMaterial(RenderSystem::Get().GetBuiltinMaterial(BuiltinMaterial::Lit));
    r.GetMaterial()->SetColor(color);
}

constexpr std::string_view kEmissionColor = "_EmissionColor";

}  // namespace

// Materials: every value goes through the material's setters, so a file and code make the same material.
FW_REGISTER_ASSET(Material,
                  FW_PROPERTY(
                      "shader", [](const Material& m) { return ShaderName{m.GetShader()}; },
                      [](Material& m, ShaderName name) { m.SetShader(name.shader); }),
                  FW_PROPERTY(
                      "color", [](const Material& m) { return m.GetColor(); },
                      [](Material& m, Color c) { m.SetColor(c); }),
                  FW_PROPERTY(
                      "emissionColor", [](const Material& m) { return m.GetColor(kEmissionColor); },
                      [](Material& m, Color c) { m.SetColor(kEmissionColor, c); }),
                  FW_PROPERTY(
                      "mainTexture", [](const Material& m) { return m.GetMainTexture().AsTexture2D(); },
                      [](Material& m, Texture2D* texture) { m.SetMainTexture(TextureRef(texture)); }),
                  FW_PROPERTY("mainTextureScale", &Material::GetMainTextureScale, &Material::SetMainTextureScale),
                  FW_PROPERTY("mainTextureOffset", &Material::GetMainTextureOffset, &Material::SetMainTextureOffset),
                  FW_PROPERTY(
                      "floats", [](const Material&) { return NamedValues<float>{}; },
                      [](Material& m, const NamedValues<float>& v) {
                          for (const auto& [name, value] : v.values)
                              m.SetFloat(name, value);
                      }),
                  FW_PROPERTY(
                      "colors", [](const Material&) { return NamedValues<Color>{}; },
                      [](Material& m, const NamedValues<Color>& v) {
                          for (const auto& [name, value] : v.values)
                              m.SetColor(name, value);
                      }),
                  FW_PROPERTY(
                      "vectors", [](const Material&) { return NamedValues<Vector4>{}; },
                      [](Material& m, const NamedValues<Vector4>& v) {
                          for (const auto& [name, value] : v.values)
                              m.SetVector(name, value);
                      }),
                  FW_PROPERTY(
                      "keywords", [](const Material& m) { return m.GetShaderKeywords(); },
                      [](Material& m, const std::vector<std::string>& keywords) {
                          for (const std::string& old : std::vector<std::string>(m.GetShaderKeywords()))
                              m.DisableKeyword(old);
                          for (const std::string& keyword : keywords)
                              m.EnableKeyword(keyword);
                      }),
                  FW_PROPERTY(
                      "renderQueue", [](const Material& m) { return m.GetRenderQueue(); },
                      [](Material& m, int queue) { m.SetRenderQueue(queue); }),
                  FW_PROPERTY("transparent", &Material::IsTransparent, &Material::SetTransparent))

// Renderers. "materials" are shared as named: two renderers naming one material file draw with the same object.
FW_REGISTER_COMPONENT(Renderer, FW_PROPERTY("materials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials),
                      FW_PROPERTY("sortingOrder", &Renderer::GetSortingOrder, &Renderer::SetSortingOrder))

// Content draws the built-in shapes or mesh assets; "color" tints the renderer's own copy of its first material
// (the lit one when none is named).
FW_REGISTER_COMPONENT(MeshFilter, FW_PROPERTY(
                                      "mesh", [](const MeshFilter& f) { return MeshField{f.GetSharedMesh()}; },
                                      [](MeshFilter& f, MeshField choice) { f.SetSharedMesh(choice.mesh); }))
FW_REGISTER_COMPONENT(MeshRenderer, FW_BASE(Renderer), FW_PROPERTY("color", &TintOf, &Tint),
                      FW_PROPERTY(
                          "blendShapeWeights", [](const MeshRenderer&) { return std::vector<float>(); },
                          [](MeshRenderer& r, std::vector<float> w) {
                              for (size_t i = 0; i < w.size(); ++i)
                                  r.SetBlendShapeWeight(int(i), w[i]);
                          }))
FW_REGISTER_COMPONENT(SkinnedMeshRenderer, FW_BASE(MeshRenderer),
                      FW_PROPERTY(
                          "sharedMesh", [](const SkinnedMeshRenderer& r) { return MeshField{r.GetSharedMesh()}; },
                          [](SkinnedMeshRenderer& r, MeshField choice) { r.SetSharedMesh(choice.mesh); }))
FW_REGISTER_COMPONENT(SpriteRenderer, FW_BASE(Renderer),
                      FW_PROPERTY("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite),
                      FW_PROPERTY("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor),
                      FW_PROPERTY("flipX", &SpriteRenderer::GetFlipX, &SpriteRenderer::SetFlipX),
                      FW_PROPERTY("flipY", &SpriteRenderer::GetFlipY, &SpriteRenderer::SetFlipY))
// The modules as the component keeps them; the renderer's material is its first "materials" entry.
FW_REGISTER_COMPONENT(ParticleSystem, FW_BASE(Renderer), FW_FIELD(main), FW_FIELD(emission), FW_FIELD(shape),
                      FW_FIELD(overLifetime), FW_FIELD(randomSeed))

namespace {

std::string ReadText(const AssetFileRequest& request) {
    std::ifstream in(request.path, std::ios::binary);
    if (!in) throw std::runtime_error("the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

Json ReadJsonObject(const AssetFileRequest& request) {
    Json json;
    try {
        json = Json::parse(ReadText(request), nullptr, true, true);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("the file is not valid JSON: ") + e.what());
    }
    if (!json.is_object()) throw std::runtime_error("the file holds one JSON object");
    return json;
}

// A material file: problems with single values are logged with the file and the value keeps its default.
std::vector<Object*> LoadMaterialFile(const AssetFileRequest& request) {
    const Json json = ReadJsonObject(request);
    const SerializedType* type = ComponentRegistry::Find<Material>();
    LoadContext context(request.displayPath);
    auto* material = ObjectStore::Create<Material>();
    material->SetName(request.name);
    context.SetLocation("material '" + request.name + "'");
    context.ReadFields(*type, type->Cast(*material), json);
    std::vector<Object*> out{material};
    for (const Ref<Object>& made : context.TakeCreated())
        if (Object* o = made.Get()) out.push_back(o);
    return out;
}

template <class T>
void ReadMember(const Json& json, const char* name, T& out) {
    auto it = json.find(name);
    if (it == json.end()) return;
    FieldReader reader;
    FieldCodec<T>::Read(*it, out, reader);
    if (!reader.error.empty()) throw std::runtime_error(std::string("'") + name + "': " + reader.error);
}

void FillMesh(Mesh& m, const Json& json, std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
              std::vector<Vector2>& uvs, std::vector<uint32_t>& triangles);

// A mesh file: a mesh that cannot be built is no mesh at all, so any problem fails the file.
std::vector<Object*> LoadMeshFile(const AssetFileRequest& request) {
    const Json json = ReadJsonObject(request);
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "vertices" && it.key() != "triangles" && it.key() != "normals" && it.key() != "uv" &&
            it.key() != "blendShapes")
            throw std::runtime_error("unknown member '" + it.key() + "'");
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;
    ReadMember(json, "vertices", vertices);
    ReadMember(json, "triangles", triangles);
    ReadMember(json, "normals", normals);
    ReadMember(json, "uv", uvs);
    if (vertices.empty() || triangles.empty() || triangles.size() % 3 != 0)
        throw std::runtime_error("a mesh has \"vertices\" and \"triangles\" (three vertex indices each)");
    if (!normals.empty() && normals.size() != vertices.size())
        throw std::runtime_error("\"normals\" has one entry per vertex");
    if (!uvs.empty() && uvs.size() != vertices.size()) throw std::runtime_error("\"uv\" has one entry per vertex");
    Mesh* mesh = Mesh::Create(request.name);
    try {
        FillMesh(*mesh, json, vertices, normals, uvs, triangles);
    } catch (...) {
        Object::DestroyImmediate(mesh);
        throw;
    }
    return {mesh};
}

void FillMesh(Mesh& m, const Json& json, std::vector<Vector3>& vertices, std::vector<Vector3>& normals,
              std::vector<Vector2>& uvs, std::vector<uint32_t>& triangles) {
    Mesh* mesh = &m;
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);  // throws for an index outside the vertices
    if (normals.empty())
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(normals);
    if (!uvs.empty()) mesh->SetUVs(uvs);
    if (auto shapes = json.find("blendShapes"); shapes != json.end()) {
        if (!shapes->is_array()) throw std::runtime_error("\"blendShapes\" is a list");
        for (const Json& shape : *shapes) {
            std::string name;
            std::vector<Vector3> deltas;
            if (!shape.is_object())
                throw std::runtime_error("a blend shape is {\"name\": .., \"deltaVertices\": [..]}");
            ReadMember(shape, "name", name);
            ReadMember(shape, "deltaVertices", deltas);
            mesh->AddBlendShape(name, deltas);  // throws when the offsets do not match the vertices
        }
    }
}

}  // namespace

namespace {
// At start-up, so the file kinds are known before the first content loads.
[[maybe_unused]] const bool installed = (AssetRegistry::RegisterAssetType(AssetTypeOf<Mesh>()),
                                         AssetRegistry::RegisterFileLoader(".mat", &LoadMaterialFile),
                                         AssetRegistry::RegisterFileLoader(".mesh", &LoadMeshFile), true);
}  // namespace

}  // namespace engine
