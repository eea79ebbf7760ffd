/*
 * Flattens a JSON object into a map from key to text and looks texts up in it. Read leaves the map
 * as it was when the document is not an object; otherwise ReadObject walks the tree, reports each
 * bad entry and carries on with the rest.
 */
#include "engine/assets/LocalizationTable.h"

#include "engine/assets/LoadContext.h"

namespace engine {

// The pointer leads into the map: it stays good while entries are added, but not beyond the life
// of the table.
const std::string* LocalizationTable::Find(std::string_view key) const {
    auto it = texts_.find(std::string(key));
    return it == texts_.end() ? nullptr : &it->second;
}

void LocalizationTable::Read(const Json& document, LoadContext& context) {
    if (!document.is_object()) {
        context.Error("a translation table is an object of keys and texts");
        return;
    }
    ReadObject(document, {}, context);
}

void LocalizationTable::ReadObject(const Json& object, const std::string& prefix, LoadContext& context) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        // `prefix` is empty at the top and ends in "/" below it, so {"A": {"B": "x"}} is stored as
        // "A/B". A plain top-level key "A/B" lands on the same entry, and the one read last wins.
        const std::string key = prefix + it.key();
        if (it.value().is_string())
            texts_[key] = it.value().get<std::string>();
        else if (it.value().is_object())
            ReadObject(it.value(), key + "/", context);
        else
            context.Error("the text of '" + key + "' is not a text; the key is left out");
    }
}

}  // namespace engine
