#pragma once
// A part of the asset catalogue that knows a set of keys and the locations each key names.
#include <string>
#include <vector>

#include "engine/assets/ResourceLocation.h"

namespace engine {

class IResourceLocator {
public:
    virtual ~IResourceLocator() = default;
    /// The locator's name.
    virtual const std::string& LocatorId() const = 0;
    /// Every key it knows (addresses, GUIDs and labels), each once.
    virtual const std::vector<std::string>& Keys() const = 0;
    /// Appends the locations of `key` whose resource type is `type` (any type when null, or when `type` is the
    /// Object type); false when there are none.
    virtual bool Locate(const std::string& key, const AssetType* type,
                        std::vector<ResourceLocationPtr>& locations) const = 0;
};

}  // namespace engine
