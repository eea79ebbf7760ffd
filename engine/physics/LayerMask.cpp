/*
 * Builds 32-bit layer masks, where bit n stands for layer n, from names or from data. Names are
 * looked up through GameObject; GetMask skips unknown ones silently, while ReadField reports them
 * to the reader.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/GameObject.h"
#include "engine/data/FieldReader.h"
#include "engine/data/Json.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return GameObject::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return GameObject::LayerToName(layer);
}

// Names on layers 0 and 3 give 1 | 8 = 9; no names give 0.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    // Bits are gathered unsigned so that layer 31 can be shifted in; a mask with that bit comes
    // out as a negative int.
    return int(bits);
}

int LayerMask::GetMask(std::span<const std::string> names) {
    unsigned bits = 0;
    for (const std::string& name : names)
        if (int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    return int(bits);
}

bool LayerMask::ReadField(const Json& json, FieldReader& reader) {
    if (json.is_number_integer()) {
        // Both -1 and 4294967295 mean every layer.
        value = int(uint32_t(json.get<int64_t>()));
        return true;
    }
    unsigned bits = 0;
    // An unknown name is reported and adds no bit, and the names after it are still read.
    auto add = [&](const Json& name) {
        const int layer = name.is_string() ? NameToLayer(name.get_ref<const std::string&>()) : -1;
        if (layer < 0)
            reader.Fail("there is no layer named " + name.dump());
        else
            bits |= 1u << layer;
    };
    if (json.is_string())
        add(json);
    else if (json.is_array())
        for (const Json& name : json)
            add(name);
    else
        return reader.Fail("expected a list of layer names, a layer name or a number");
    value = int(bits);
    return true;
}

}  // namespace engine
