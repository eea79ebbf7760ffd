#pragma once
// The label-addressed asset catalogue of content/catalog.json:
//
//     {"name": "Freewheel",
//      "entries": [{"address": "Icons/Coin", "file": "sprites/coin.png", "type": "Sprite",
//                   "labels": ["mode_red_light"], "guid": "0f3c..."}]}
//
// "type" defaults by the file's extension (images: Sprite, .wav/.ogg: AudioClip, .txt: TextAsset, .json:
// GameObject); "guid" defaults to one made from the address, so content can leave it out. Keys are the
// addresses, GUIDs and labels.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/IResourceLocator.h"
#include "engine/data/Json.h"

namespace engine {

class ContentCatalog : public IResourceLocator {
public:
    /// One asset of the catalogue.
    struct Entry {
        std::string address;              ///< primary key
        std::string guid;                 ///< 32 hexadecimal digits
        std::string file;                 ///< under the content root
        const AssetType* type = nullptr;  ///< resource type
        std::vector<std::string> labels;  ///< labels, in file order
        ResourceLocationPtr location;     ///< the entry's one location
    };

    /// Reads a catalogue document. Entries with problems are logged (with `displayPath`) and left out; throws
    /// InvalidOperationError when the document is not a catalogue at all.
    static std::unique_ptr<ContentCatalog> Parse(const Json& document, const std::string& displayPath);
    /// The GUID of an entry that gives none: 32 hexadecimal digits made from its address.
    static std::string DefaultGuid(std::string_view address);

    ///@name Entries
    /// The catalogue's name, used at the front of error texts.
    const std::string& Name() const { return name_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* FindByAddress(std::string_view address) const;
    const Entry* FindByGuid(std::string_view guid) const;
    /// The entry of a location handed out by this catalogue, or null.
    const Entry* FindByLocation(const ResourceLocation& location) const;

    ///@name IResourceLocator
    const std::string& LocatorId() const override { return name_; }
    const std::vector<std::string>& Keys() const override { return keys_; }
    bool Locate(const std::string& key, const AssetType* type,
                std::vector<ResourceLocationPtr>& locations) const override;

private:
    std::string name_ = "Asset catalogue";
    std::vector<Entry> entries_;
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::vector<size_t>> byKey_;
    std::unordered_map<std::string, size_t> byAddress_;
    std::unordered_map<std::string, size_t> byGuid_;
};

}  // namespace engine
