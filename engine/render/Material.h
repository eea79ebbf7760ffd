#pragma once
// A material: a shader and the values it draws with (colour, textures with tiling, named properties and arrays,
// keywords). Materials are engine objects: renderers hold them weakly, `Destroy` frees them.
//
// A renderer's shared material may be used by many renderers; `Renderer::GetMaterial` gives a renderer its own
// copy. Values may be set for properties the shader lacks: they are kept (and read back) but never drawn.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace engine {

class Material : public Object {
public:
    /// A material of the "Standard" shader (none without a running application).
    Material();
    explicit Material(Shader* shader);
    /// A copy: a new material with the same shader, values, keywords and queue.
    Material(const Material& other);

    ///@name Creation (owned by the engine until destroyed)
    static Material* Create(Shader* shader, std::string name = {});
    static Material* Create(const Material& source);

    ///@name Shader
    /// The shader, or null once it is gone.
    Shader* GetShader() const { return shader_.Get(); }
    void SetShader(Shader* shader);
    /// True when the shader declares the property.
    bool HasProperty(int id) const;
    bool HasProperty(std::string_view name) const;

    ///@name Main colour and texture ("_Color", "_MainTex")
    Color GetColor() const { return GetColor(kColorId); }
    void SetColor(Color color) { SetColor(kColorId, color); }
    TextureRef GetMainTexture() const { return GetTexture(kMainTexId); }
    void SetMainTexture(TextureRef texture) { SetTexture(kMainTexId, texture); }
    Vector2 GetMainTextureScale() const { return GetTextureScale(kMainTexName); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTexName, scale); }
    Vector2 GetMainTextureOffset() const { return GetTextureOffset(kMainTexName); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexName, offset); }

    ///@name Named properties (a read of an unset value gives the shader's default)
    void SetFloat(int id, float value) { Edit().SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const { return Read(id).x; }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetInt(int id, int value) { Edit().SetInt(id, value); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    int GetInt(int id) const { return int(Read(id).x); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    void SetColor(int id, Color value) { Edit().SetColor(id, value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const { return Color(Read(id)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetVector(int id, Vector4 value) { Edit().SetVector(id, value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    Vector4 GetVector(int id) const { return Read(id); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    void SetTexture(int id, TextureRef texture) { Edit().SetTexture(id, texture); }
    void SetTexture(std::string_view name, TextureRef texture) { SetTexture(Shader::PropertyToID(name), texture); }
    /// The texture set under this id; empty when none is (the shader's built-in default is not an object).
    TextureRef GetTexture(int id) const;
    TextureRef GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    /// Tiling and offset of a texture property (kept in "<name>_ST").
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetFloatArray(int id, const std::vector<float>& values) { Edit().SetFloatArray(id, values); }
    void SetFloatArray(std::string_view name, const std::vector<float>& values) {
        SetFloatArray(Shader::PropertyToID(name), values);
    }
    void SetVectorArray(int id, const std::vector<Vector4>& values) { Edit().SetVectorArray(id, values); }
    void SetVectorArray(std::string_view name, const std::vector<Vector4>& values) {
        SetVectorArray(Shader::PropertyToID(name), values);
    }
    /// The array stored under this id; empty when none is.
    std::vector<float> GetFloatArray(int id) const;
    std::vector<Vector4> GetVectorArray(int id) const;
    /// Takes every value of `other` (the shader and keywords stay).
    void CopyPropertiesFromMaterial(const Material& other);

    ///@name Keywords
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled) {
        enabled ? EnableKeyword(keyword) : DisableKeyword(keyword);
    }
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& GetShaderKeywords() const { return keywords_; }
    /// The shader's bits of the enabled keywords (what picks the compiled variant).
    uint32_t GetKeywordMask() const;

    ///@name Draw order
    /// The queue: the one set, or the shader's when none was (-1).
    int GetRenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    /// Blends over what is drawn by its alpha without writing depth, whatever the shader's own blending; a
    /// transparent material without a queue of its own draws in the transparent queue.
    bool IsTransparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    /// How the material's output mixes with what is drawn, and whether it writes depth.
    BlendMode GetBlendMode() const;
    bool GetZWrite() const;

    ///@name For the renderer
    const MaterialProperties& GetProperties() const { return properties_; }
    /// Grows on every change of shader, value or keyword.
    uint64_t GetVersion() const { return properties_.GetVersion() + extraVersion_; }

    static constexpr std::string_view kColorName = "_Color";
    static constexpr std::string_view kMainTexName = "_MainTex";
    static constexpr int kColorId = Shader::PropertyToID(kColorName);
    static constexpr int kMainTexId = Shader::PropertyToID(kMainTexName);

private:
    MaterialProperties& Edit() { return properties_; }
    Vector4 Read(int id) const;

    Ref<Shader> shader_;
    MaterialProperties properties_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
    bool transparent_ = false;
    uint64_t extraVersion_ = 0;
    mutable uint64_t maskVersion_ = ~uint64_t(0);
    mutable uint32_t keywordMask_ = 0;
};

}  // namespace engine
