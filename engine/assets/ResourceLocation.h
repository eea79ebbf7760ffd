#pragma once
// Where one catalogue asset lives: its primary key (the address), its internal id (the file under the content
// root) and its resource type. A catalogue hands out the same location object for an entry every time.
#include <memory>
#include <string>

#include "engine/assets/AssetType.h"

namespace engine {

class ResourceLocation {
public:
    ResourceLocation(std::string primaryKey, std::string internalId, const AssetType* resourceType)
        : primaryKey_(std::move(primaryKey)), internalId_(std::move(internalId)), resourceType_(resourceType) {}

    /// The address of the asset.
    const std::string& PrimaryKey() const { return primaryKey_; }
    /// The file of the asset, relative to the content root.
    const std::string& InternalId() const { return internalId_; }
    /// The asset's type (never null).
    const AssetType* ResourceType() const { return resourceType_; }

private:
    std::string primaryKey_;
    std::string internalId_;
    const AssetType* resourceType_;
};

/// Locations are shared: a catalogue keeps one per entry.
using ResourceLocationPtr = std::shared_ptr<const ResourceLocation>;

}  // namespace engine
