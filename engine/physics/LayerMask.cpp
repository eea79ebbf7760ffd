#include "engine/physics/LayerMask.h"

#include "engine/core/GameObject.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    return GameObject::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return GameObject::LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned bits = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    return int(bits);
}

int LayerMask::GetMask(std::span<const std::string> names) {
    unsigned bits = 0;
    for (const std::string& name : names)
        if (int layer = NameToLayer(name); layer >= 0) bits |= 1u << layer;
    return int(bits);
}

}  // namespace engine
