/*
 * Looks up a registered type's fields and methods by name, and re-points the references held by a
 * copied object, with a flag worked out in SetFields to skip types that hold none.
 */
#include "engine/data/SerializedType.h"

namespace engine {

const FieldInfo* SerializedType::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* SerializedType::FindMethod(std::string_view name) const {
    for (const MethodInfo& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

void SerializedType::SetFields(std::vector<FieldInfo> fields) {
    fields_ = std::move(fields);
    hasReferences_ = false;
    // One field with a remap function is enough to set the flag.
    for (const FieldInfo& f : fields_)
        hasReferences_ |= bool(f.remap);
}

void SerializedType::Remap(Object& copy, const CloneMap& map) const {
    if (!hasReferences_) return;
    void* self = Cast(copy);
    if (!self) return;
    for (const FieldInfo& f : fields_)
        if (f.remap) f.remap(self, map);
}

}  // namespace engine
