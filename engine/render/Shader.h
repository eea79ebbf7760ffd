#pragma once
// A shader: a name, the material properties it reads (with their defaults), the keywords it knows and its GLSL.
//
// Shaders are looked up by name (`Shader::Find`); the render system owns the built-in ones and those added with
// `Shader::Create`, so a shader lives as long as the application. Material values for properties the shader does
// not declare are kept on the material but never reach the GPU.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"

namespace engine {

/// The kind of value a shader property holds.
enum class ShaderPropertyType : uint8_t { Float, Int, Color, Vector, Texture, FloatArray, VectorArray };

/// How a shader's output is combined with what is already drawn.
enum class BlendMode : uint8_t { Opaque, Alpha, Additive, Premultiplied };

/// Which triangle faces are skipped.
enum class CullMode : uint8_t { Off, Back, Front };

/// Draw order of the standard queues (lower first); 2500 and above counts as transparent and is sorted back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// One property a shader reads.
struct ShaderProperty {
    std::string name;                                     ///< as used in GLSL and by materials ("_Color")
    ShaderPropertyType type = ShaderPropertyType::Float;  ///< what the value is
    Vector4 defaultValue;                                 ///< float and int in x; colours and vectors as they are
    std::string defaultTexture = "white";  ///< built-in texture for textures: white, black, grey, particle
    int arraySize = 0;                     ///< element count of array properties
};

/// Everything that makes a shader.
struct ShaderDesc {
    std::string name;                         ///< lookup name ("Standard", "Sprites/Default")
    std::vector<ShaderProperty> properties;   ///< what materials can set (with defaults)
    std::vector<std::string> keywords;        ///< keywords that switch code on (each becomes a #define), at most 32
    std::string vertexSource;                 ///< GLSL vertex stage after the engine's header; empty: the standard one
    std::string fragmentSource;               ///< GLSL fragment stage after the engine's header
    BlendMode blend = BlendMode::Opaque;      ///< how the output mixes with what is drawn
    bool zWrite = true;                       ///< writes depth
    bool zTest = true;                        ///< tests depth
    CullMode cull = CullMode::Back;           ///< faces skipped
    int renderQueue = RenderQueue::Geometry;  ///< default draw order of its materials
};

class Shader : public Object {
public:
    explicit Shader(ShaderDesc desc);

    ///@name Lookup
    /// The shader with this name, or null (also null without a running application).
    static Shader* Find(std::string_view name);
    /// Adds a shader to the running application's render system (replacing one of the same name) and returns it.
    static Shader* Create(ShaderDesc desc);
    /// The id of a property name: the same for the same name in every run (a hash, so ids can be kept in statics).
    static constexpr int PropertyToID(std::string_view name) {
        // FNV-1a: stable across runs and needs no table.
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= uint8_t(c);
            h *= 16777619u;
        }
        return int(h);
    }

    ///@name Properties and keywords
    const ShaderDesc& GetDesc() const { return desc_; }
    /// The declared property with this id, or null.
    const ShaderProperty* FindProperty(int id) const;
    bool HasProperty(int id) const { return FindProperty(id) != nullptr; }
    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToID(name)); }
    /// Bit of a keyword this shader knows, or 0 for one it does not.
    uint32_t KeywordBit(std::string_view keyword) const;
    /// The bits of those of `keywords` that this shader knows.
    uint32_t KeywordMask(const std::vector<std::string>& keywords) const;
    int GetRenderQueue() const { return desc_.renderQueue; }
    bool IsTransparent() const { return desc_.renderQueue >= 2500; }

private:
    ShaderDesc desc_;
    std::vector<int> ids_;  // property ids, in the order of desc_.properties
};

}  // namespace engine
