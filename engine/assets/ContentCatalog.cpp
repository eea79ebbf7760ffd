/*
 * Builds a catalogue from a parsed JSON document and answers look-ups by address, GUID or label.
 * Parse takes the entries in file order and finishes every check on one before touching the
 * indexes, so a rejected entry leaves nothing behind but its log line. The indexes hold positions
 * in entries_ rather than pointers, so they stay right while the vector grows. An address or a
 * GUID belongs to one entry at most, while byKey_ maps a key to a list because entries can share a
 * label.
 */
#include "engine/assets/ContentCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <unordered_set>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

// XORs each byte in before multiplying; the unsigned product wraps modulo 2^64, which the hash
// relies on. Reading bytes as unsigned char keeps those above 127 from being sign-extended into
// the high bits. An empty text returns the seed unchanged.
uint64_t Fnv1a(std::string_view text, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Compares the last extension without regard to case: "icons/Coin.PNG" yields ".png" and so
// "Sprite". Null means no default exists, and Parse then rejects an entry that names no type
// itself.
const char* DefaultTypeName(const std::string& file) {
    std::string ext = Lower(std::filesystem::path(file).extension().string());
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".tga" || ext == ".bmp") return "Sprite";
    if (ext == ".wav" || ext == ".ogg" || ext == ".mp3" || ext == ".flac") return "AudioClip";
    if (ext == ".txt" || ext == ".csv" || ext == ".bytes" || ext == ".xml") return "TextAsset";
    if (ext == ".json") return "GameObject";
    return nullptr;
}

// Accepts upper-case digits as well, but nothing folds the case afterwards, so a GUID is found
// only in the spelling the document gave it.
bool IsGuid(std::string_view s) {
    return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit((unsigned char)c); });
}

}  // namespace

std::string ContentCatalog::DefaultGuid(std::string_view address) {
    // Two 64-bit hashes of the same text from different seeds give 16 digits each, plus the
    // terminator: 33 characters. The zero padding keeps a small hash at full width, which IsGuid
    // needs. Changing the seeds or the hash would change the GUID of every entry that leaves its
    // own out.
    char buffer[33];
    std::snprintf(buffer, sizeof buffer, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(address, 14695981039346656037ull)),
                  static_cast<unsigned long long>(Fnv1a(address, 0x9e3779b97f4a7c15ull)));
    return buffer;
}

std::unique_ptr<ContentCatalog> ContentCatalog::Parse(const Json& document, const std::string& displayPath) {
    if (!document.is_object() || !document.contains("entries") || !document["entries"].is_array())
        throw InvalidOperationError("'" + displayPath + "' is not an asset catalogue: it needs a list \"entries\".");
    auto catalog = std::make_unique<ContentCatalog>();
    if (document.contains("name") && document["name"].is_string()) catalog->name_ = document["name"].get<std::string>();
    std::unordered_set<std::string> keySet;
    // Guards against two kinds of repeat. An entry whose label equals its address, or that lists a
    // label twice, is recorded once under that key; a label shared by several entries appears once
    // in keys_, at the place where it was first seen.
    auto addKey = [&](const std::string& key, size_t index) {
        if (key.empty()) return;
        auto& list = catalog->byKey_[key];
        if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
        if (keySet.insert(key).second) catalog->keys_.push_back(key);
    };
    const Json& entries = document["entries"];
    for (size_t i = 0; i < entries.size(); ++i) {
        const Json& e = entries[i];
        auto fail = [&](const std::string& why) {
            Debug::LogError("Content error in '" + displayPath + "', entry " + std::to_string(i) + ": " + why +
                            "; the entry is left out.");
        };
        if (!e.is_object()) {
            fail("an entry is an object");
            continue;
        }
        // A member of the wrong kind reads as empty text, just like an absent one, so the checks
        // below handle both.
        auto text = [&](const char* member) -> std::string {
            auto it = e.find(member);
            return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        Entry entry;
        entry.address = text("address");
        entry.file = text("file");
        if (entry.address.empty()) {
            fail("it has no \"address\"");
            continue;
        }
        if (entry.file.empty()) {
            fail("'" + entry.address + "' has no \"file\"");
            continue;
        }
        // The first entry with an address keeps it; later ones are dropped whole, labels included.
        if (catalog->byAddress_.count(entry.address)) {
            fail("the address '" + entry.address + "' is already taken");
            continue;
        }
        std::string typeName = text("type");
        if (typeName.empty())
            if (const char* d = DefaultTypeName(entry.file)) typeName = d;
        entry.type = typeName.empty() ? nullptr : AssetRegistry::FindAssetType(typeName);
        if (!entry.type) {
            fail("'" + entry.address + "' has " +
                 (typeName.empty() ? std::string("no \"type\"") : "the unknown type '" + typeName + "'"));
            continue;
        }
        // The default applies only when the member is absent. A "guid" that is present but not a
        // text becomes empty and fails the next check instead of being replaced silently.
        entry.guid = e.contains("guid") ? text("guid") : DefaultGuid(entry.address);
        if (!IsGuid(entry.guid)) {
            fail("'" + entry.address + "' has a \"guid\" that is not 32 hexadecimal digits");
            continue;
        }
        // Generated GUIDs pass through this check too, so one that equals an earlier explicit GUID
        // is also refused.
        if (catalog->byGuid_.count(entry.guid)) {
            fail("the GUID of '" + entry.address + "' is already taken");
            continue;
        }
        // A "labels" member that is not a list rejects the entry, whereas an empty or non-text
        // item inside a list is skipped without a message.
        if (auto it = e.find("labels"); it != e.end()) {
            if (!it->is_array()) {
                fail("the \"labels\" of '" + entry.address + "' are a list of texts");
                continue;
            }
            for (const Json& label : *it)
                if (label.is_string() && !label.get_ref<const std::string&>().empty())
                    entry.labels.push_back(label.get<std::string>());
        }
        // Runs after the rejecting checks, so only entries that are kept report unknown members;
        // these do not cost the entry its place.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "address" && it.key() != "file" && it.key() != "type" && it.key() != "guid" &&
                it.key() != "labels")
                Debug::LogError("Content error in '" + displayPath + "', entry '" + entry.address +
                                "': unknown member '" + it.key() + "' is ignored.");
        // The one location object of this entry. Locate hands out this same pointer for every key,
        // and FindByLocation depends on that identity.
        entry.location = std::make_shared<ResourceLocation>(entry.address, entry.file, entry.type);
        const size_t index = catalog->entries_.size();
        catalog->byAddress_[entry.address] = index;
        catalog->byGuid_[entry.guid] = index;
        // The maps above copy the address and GUID before this move empties `entry`; the keys are
        // then added from the stored element. The reference holds because addKey never changes
        // entries_.
        catalog->entries_.push_back(std::move(entry));
        const Entry& stored = catalog->entries_.back();
        addKey(stored.address, index);
        addKey(stored.guid, index);
        for (const auto& label : stored.labels)
            addKey(label, index);
    }
    return catalog;
}

// The result points into entries_, so it must not outlive the catalogue.
const ContentCatalog::Entry* ContentCatalog::FindByAddress(std::string_view address) const {
    auto it = byAddress_.find(std::string(address));
    return it == byAddress_.end() ? nullptr : &entries_[it->second];
}

const ContentCatalog::Entry* ContentCatalog::FindByGuid(std::string_view guid) const {
    auto it = byGuid_.find(std::string(guid));
    return it == byGuid_.end() ? nullptr : &entries_[it->second];
}

// Compares the object, not its contents: a location made elsewhere with the same address gives
// null.
const ContentCatalog::Entry* ContentCatalog::FindByLocation(const ResourceLocation& location) const {
    const Entry* e = FindByAddress(location.PrimaryKey());
    return e && e->location.get() == &location ? e : nullptr;
}

// Appends to `locations` without clearing it. A known key with no entry of the asked type returns
// false, the same as an unknown key.
bool ContentCatalog::Locate(const std::string& key, const AssetType* type,
                            std::vector<ResourceLocationPtr>& locations) const {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return false;
    const AssetType* any = &AssetTypeOf<Object>();
    const AssetType* config = &AssetTypeOf<ScriptableObject>();
    bool found = false;
    for (size_t index : it->second) {
        const Entry& e = entries_[index];
        // Types are compared exactly, not by inheritance; Object and ScriptableObject are the two
        // base types given a wider meaning.
        bool matches = !type || type == any || type == e.type;
        // Asking for configuration assets in general takes every registered configuration type.
        if (!matches && type == config) {
            const SerializedType* registered = ComponentRegistry::Find(e.type->name);
            matches = registered && registered->Kind() == SerializedKind::Asset;
        }
        if (!matches) continue;
        locations.push_back(e.location);
        found = true;
    }
    return found;
}

}  // namespace engine
