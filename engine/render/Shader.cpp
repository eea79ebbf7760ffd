/*
 * Builds a shader from its description and answers property and keyword lookups. The constructor
 * completes the property list before hashing the names, so ids_[i] belongs to desc_.properties[i],
 * which FindProperty relies on. Find adds the render system to the application when needed and
 * returns null without an application.
 */
#include "engine/render/Shader.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Shader::Shader(ShaderDesc desc) : Object(desc.name), desc_(std::move(desc)) {
    // Every texture gets its tiling/offset and texel size vectors, so shader code can always read them.
    std::vector<ShaderProperty> extra;
    // Additions wait in extra, because growing the list inside the loop would invalidate p and the
    // iterators. Names already declared keep their own defaults.
    for (const ShaderProperty& p : desc_.properties) {
        if (p.type != ShaderPropertyType::Texture) continue;
        auto has = [&](const std::string& n) {
            return std::any_of(desc_.properties.begin(), desc_.properties.end(),
                               [&](const ShaderProperty& q) { return q.name == n; });
        };
        if (!has(p.name + "_ST")) extra.push_back({p.name + "_ST", ShaderPropertyType::Vector, {1, 1, 0, 0}});
        if (!has(p.name + "_TexelSize"))
            extra.push_back({p.name + "_TexelSize", ShaderPropertyType::Vector, {1, 1, 1, 1}});
    }
    desc_.properties.insert(desc_.properties.end(), extra.begin(), extra.end());
    // Masks have one bit per keyword in a uint32_t, so later keywords are dropped; shifting 1u by
    // 32 in KeywordBit would be undefined.
    if (desc_.keywords.size() > 32) desc_.keywords.resize(32);
    ids_.reserve(desc_.properties.size());
    for (const ShaderProperty& p : desc_.properties)
        ids_.push_back(PropertyToID(p.name));
}

Shader* Shader::Find(std::string_view name) {
    Application* app = Application::Current();
    return app ? app->GetOrAddSystem<RenderSystem>().FindShader(name) : nullptr;
}

Shader* Shader::Create(ShaderDesc desc) {
    return RenderSystem::Get().AddShader(std::move(desc));
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (size_t i = 0; i < ids_.size(); ++i)
        if (ids_[i] == id) return &desc_.properties[i];
    return nullptr;
}

uint32_t Shader::KeywordBit(std::string_view keyword) const {
    for (size_t i = 0; i < desc_.keywords.size(); ++i)
        if (desc_.keywords[i] == keyword) return 1u << i;
    return 0;
}

uint32_t Shader::KeywordMask(const std::vector<std::string>& keywords) const {
    // Unknown keywords add 0: those at indices 0 and 2 plus an unknown one give 1 | 4 = 5.
    uint32_t mask = 0;
    for (const std::string& k : keywords)
        mask |= KeywordBit(k);
    return mask;
}

}  // namespace engine
