#pragma once
// A set of physics layers as a 32-bit mask (bit n = layer n), with lookups by the project's layer names.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct FieldReader;

/// Layers 0-31 as bits of an int; converts to and from int so masks combine with | and ~ like plain ints.
struct LayerMask {
    /// The bits, one per layer.
    int value = 0;

    constexpr LayerMask() = default;
    /// A mask with these bits.
    constexpr LayerMask(int bits) : value(bits) {}
    /// The bits.
    constexpr operator int() const { return value; }

    ///@name Named layers (the engine's table, see GameObject::SetLayerName)
    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of the layer, empty when it has none.
    static std::string LayerToName(int layer);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// The mask of the named layers; unknown names add nothing.
    static int GetMask(std::span<const std::string> names);
    /// The mask of the named layers, as `GetMask("Player", "Ghost")`.
    template <class... Names>
    requires(sizeof...(Names) > 0 &&
             (std::is_convertible_v<const Names&, std::string_view> && ...)) static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    ///@name Bits
    /// True when the layer's bit is set.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (unsigned(value) >> layer) & 1u; }

    ///@name Content
    /// Reads a mask field: a list of layer names (["Ground", "Obstacle"]), one name, or a number (the bits). Names
    /// are looked up when the file is read, so the project's layer names must be set before. An unknown name adds
    /// nothing and is reported.
    bool ReadField(const nlohmann::ordered_json& json, FieldReader& reader);
};

}  // namespace engine
