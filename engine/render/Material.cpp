/*
 * Stores what a surface draws with and answers the renderer's questions about it. Reads try the
 * material's own values first and then the shader's defaults, while writes go to the property
 * table without asking the shader. Shader, keyword and transparency changes bump extraVersion_,
 * which GetVersion adds to the table's own version and which also tells GetKeywordMask when its
 * cached mask is stale.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {

namespace {
std::string StName(std::string_view texture) {
    return std::string(texture) + "_ST";
}
}  // namespace

Material::Material() : Material(Shader::Find("Standard")) {}

Material::Material(Shader* shader) : Object(shader ? shader->GetName() : std::string("Material")), shader_(shader) {}

// extraVersion_ and the cached mask keep their initial values, so the copy works out its own mask
// on first use.
Material::Material(const Material& other)
    : Object(other),
      shader_(other.shader_),
      properties_(other.properties_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_),
      transparent_(other.transparent_) {}

Material* Material::Create(Shader* shader, std::string name) {
    Material* m = ObjectStore::Create<Material>(shader);
    if (!name.empty()) m->SetName(std::move(name));
    return m;
}

Material* Material::Create(const Material& source) {
    return ObjectStore::Create<Material>(source);
}

// Values and keywords stay. The bump matters because keyword bits belong to the shader, so the
// cached mask must be worked out again.
void Material::SetShader(Shader* shader) {
    shader_ = shader;
    ++extraVersion_;
}

bool Material::HasProperty(int id) const {
    Shader* s = GetShader();
    return s && s->HasProperty(id);
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

// The stored type is not checked: a float 0.5 reads as the vector (0.5, 0, 0, 0). With neither a
// stored value nor a shader default the result is zero.
Vector4 Material::Read(int id) const {
    if (const auto* v = properties_.Find(id)) return v->vector;
    if (Shader* s = GetShader())
        if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultValue;
    return {};
}

// The type test matters because an entry rewritten as another type still holds its old texture.
TextureRef Material::GetTexture(int id) const {
    const auto* v = properties_.Find(id);
    return v && v->type == ShaderPropertyType::Texture ? v->texture : TextureRef();
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    int id = Shader::PropertyToID(StName(name));
    Vector4 st = Read(id);
    // Read gives all zeros for an unknown property, which would store a tiling or offset of its
    // own; start from tiling 1 and offset 0.
    if (!properties_.Has(id) && !HasProperty(id)) st = {1, 1, 0, 0};
    SetVector(id, {scale.x, scale.y, st.z, st.w});
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    int id = Shader::PropertyToID(StName(name));
    if (!properties_.Has(id) && !HasProperty(id)) return {1, 1};
    Vector4 st = Read(id);
    return {st.x, st.y};
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    int id = Shader::PropertyToID(StName(name));
    Vector4 st = Read(id);
    if (!properties_.Has(id) && !HasProperty(id)) st = {1, 1, 0, 0};
    SetVector(id, {st.x, st.y, offset.x, offset.y});
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    int id = Shader::PropertyToID(StName(name));
    Vector4 st = Read(id);
    return {st.z, st.w};
}

std::vector<float> Material::GetFloatArray(int id) const {
    const auto* v = properties_.Find(id);
    return v && v->type == ShaderPropertyType::FloatArray ? v->array : std::vector<float>();
}

std::vector<Vector4> Material::GetVectorArray(int id) const {
    std::vector<Vector4> out;
    const auto* v = properties_.Find(id);
    if (!v || v->type != ShaderPropertyType::VectorArray) return out;
    for (size_t i = 0; i + 3 < v->array.size(); i += 4)
        out.push_back({v->array[i], v->array[i + 1], v->array[i + 2], v->array[i + 3]});
    return out;
}

// Replaces the table rather than merging, so values set only here are lost.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    properties_ = other.properties_;
    ++extraVersion_;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (IsKeywordEnabled(keyword)) return;
    keywords_.emplace_back(keyword);
    ++extraVersion_;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++extraVersion_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

uint32_t Material::GetKeywordMask() const {
    Shader* s = GetShader();
    if (!s) return 0;
    // maskVersion_ starts at the largest uint64_t, so the first call computes the mask. Setting a
    // colour leaves extraVersion_ alone and so keeps the cache.
    if (maskVersion_ != extraVersion_) {
        keywordMask_ = s->KeywordMask(keywords_);
        maskVersion_ = extraVersion_;
    }
    return keywordMask_;
}

// A queue of 0 or more that was set wins even over transparency. Otherwise max() lifts a
// transparent material to the transparent queue but keeps a shader queue that is already later.
int Material::GetRenderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    Shader* s = GetShader();
    const int queue = s ? s->GetRenderQueue() : RenderQueue::Geometry;
    return transparent_ ? std::max(queue, RenderQueue::Transparent) : queue;
}

void Material::SetTransparent(bool transparent) {
    if (transparent_ == transparent) return;
    transparent_ = transparent;
    ++extraVersion_;
}

// Transparency turns only an opaque shader to alpha; a shader with another blend mode keeps it.
BlendMode Material::GetBlendMode() const {
    Shader* s = GetShader();
    const BlendMode own = s ? s->GetDesc().blend : BlendMode::Opaque;
    return transparent_ && own == BlendMode::Opaque ? BlendMode::Alpha : own;
}

bool Material::GetZWrite() const {
    Shader* s = GetShader();
    return !transparent_ && (!s || s->GetDesc().zWrite);
}

}  // namespace engine
