/*
 * Keeps typed values in a flat list searched by id, one entry per id, with a version that grows on
 * each write.
 */
#include "engine/render/MaterialProperties.h"

namespace engine {

// Reuses the id's entry and changes only its type, so payload fields the caller doesn't write keep
// their old contents. Use the reference at once: a later push_back may move the entries.
MaterialProperties::Value& MaterialProperties::Put(int id, ShaderPropertyType type) {
    ++version_;
    for (Value& v : values_)
        if (v.id == id) {
            v.type = type;
            return v;
        }
    values_.push_back(Value{id, type, {}, {}, {}});
    return values_.back();
}

void MaterialProperties::SetFloatArray(int id, const std::vector<float>& values) {
    Put(id, ShaderPropertyType::FloatArray).array = values;
}

void MaterialProperties::SetVectorArray(int id, const std::vector<Vector4>& values) {
    auto& array = Put(id, ShaderPropertyType::VectorArray).array;
    array.clear();
    array.reserve(values.size() * 4);
    for (const Vector4& v : values)
        array.insert(array.end(), {v.x, v.y, v.z, v.w});
}

void MaterialProperties::Clear() {
    ++version_;
    values_.clear();
}

const MaterialProperties::Value* MaterialProperties::Find(int id) const {
    for (const Value& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

}  // namespace engine
