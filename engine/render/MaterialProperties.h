#pragma once
// The property values of a material or a property block, keyed by property id (Shader::PropertyToID).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/TextureRef.h"

namespace engine {

/// A small table of typed values. Colours and vectors are interchangeable on read, as are floats and ints.
class MaterialProperties {
public:
    /// One stored value.
    struct Value {
        int id = 0;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 vector;            ///< float and int in x, colours and vectors as they are
        TextureRef texture;        ///< texture values
        std::vector<float> array;  ///< float arrays, and vector arrays four floats per element
    };

    ///@name Writing
    void SetFloat(int id, float value) { Put(id, ShaderPropertyType::Float).vector = {value, 0, 0, 0}; }
    void SetInt(int id, int value) { Put(id, ShaderPropertyType::Int).vector = {float(value), 0, 0, 0}; }
    void SetColor(int id, Color value) { Put(id, ShaderPropertyType::Color).vector = Vector4(value); }
    void SetVector(int id, Vector4 value) { Put(id, ShaderPropertyType::Vector).vector = value; }
    void SetTexture(int id, TextureRef texture) { Put(id, ShaderPropertyType::Texture).texture = texture; }
    void SetFloatArray(int id, const std::vector<float>& values);
    void SetVectorArray(int id, const std::vector<Vector4>& values);
    /// Removes every value.
    void Clear();

    ///@name Reading
    /// The value stored under this id, or null.
    const Value* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    bool IsEmpty() const { return values_.empty(); }
    const std::vector<Value>& GetValues() const { return values_; }
    /// Grows on every write, so caches can tell when the values changed.
    uint64_t GetVersion() const { return version_; }

private:
    Value& Put(int id, ShaderPropertyType type);
    std::vector<Value> values_;
    uint64_t version_ = 0;
};

}  // namespace engine
