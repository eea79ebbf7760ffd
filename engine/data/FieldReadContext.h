#pragma once
// What reading a field needs from the file being loaded: its local ids and its way to assets.
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {

/// How a reference field takes an asset: the type it wants and the object of a loaded file it keeps.
struct AssetMatch {
    /// Short name of the wanted type, for messages.
    std::string_view typeName;
    /// The object as the field wants it (the object itself, or a template's component), or null.
    Object* (*pick)(Object* candidate) = nullptr;
};

/// Implemented by the loader of one file (a scene, a template, a configuration asset).
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    /// The object or component that carries local id `id` in this file, or null.
    virtual Object* FindLocal(const Json& id) = 0;
    /// The asset named by a reference value ({"resource": ..}, {"address": ..}, {"guid": ..}, {"file": ..}, or an
    /// inline {"type": .., "fields": ..}), or null with `error` saying why.
    virtual Object* FindAsset(const Json& spec, const AssetMatch& match, std::string& error) = 0;
    /// The catalogue GUID of an address, or empty when the catalogue has no such address.
    virtual std::string GuidOfAddress(std::string_view address) = 0;
};

}  // namespace engine
