#pragma once
// Values that override a renderer's material values for that renderer only, without copying the material.
//
// Usage as in the original engine: read the renderer's block, change it, write it back
// (`r.GetPropertyBlock(block); block.SetFloat(id, v); r.SetPropertyBlock(block);`).
// Renderers with a block are drawn one by one rather than in a shared batch.
#include <string_view>
#include <vector>

#include "engine/render/MaterialProperties.h"

namespace engine {

class MaterialPropertyBlock {
public:
    ///@name Writing
    void SetFloat(int id, float value) { values_.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetInt(int id, int value) { values_.SetInt(id, value); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    void SetColor(int id, Color value) { values_.SetColor(id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetVector(int id, Vector4 value) { values_.SetVector(id, value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetTexture(int id, TextureRef texture) { values_.SetTexture(id, texture); }
    void SetTexture(std::string_view name, TextureRef texture) { SetTexture(Shader::PropertyToID(name), texture); }
    void SetFloatArray(int id, const std::vector<float>& values) { values_.SetFloatArray(id, values); }
    void SetFloatArray(std::string_view name, const std::vector<float>& values) {
        SetFloatArray(Shader::PropertyToID(name), values);
    }
    void SetVectorArray(int id, const std::vector<Vector4>& values) { values_.SetVectorArray(id, values); }
    void SetVectorArray(std::string_view name, const std::vector<Vector4>& values) {
        SetVectorArray(Shader::PropertyToID(name), values);
    }
    /// Removes every value.
    void Clear() { values_.Clear(); }

    ///@name Reading (0, black or empty when unset)
    float GetFloat(int id) const { return Read(id).x; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(int id) const { return int(Read(id).x); }
    Color GetColor(int id) const { return Color(Read(id)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const { return Read(id); }
    TextureRef GetTexture(int id) const;
    /// True when the block holds a value under this id.
    bool HasProperty(int id) const { return values_.Has(id); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool IsEmpty() const { return values_.IsEmpty(); }
    const MaterialProperties& GetProperties() const { return values_; }

private:
    Vector4 Read(int id) const {
        const auto* v = values_.Find(id);
        return v ? v->vector : Vector4();
    }
    MaterialProperties values_;
};

}  // namespace engine
