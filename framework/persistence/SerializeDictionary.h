#pragma once
// A dictionary written as two parallel lists ({"keys":[...],"values":[...]}); read back from the first
// min(keys, values) pairs.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "framework/persistence/Dictionary.h"

namespace game {

template <class K, class V>
struct SerializeDictionaryRecord {
    std::vector<K> keys;
    std::vector<V> values;
    FW_JSON_RECORD_FRIEND(SerializeDictionaryRecord, keys, values)
};

class SerializeDictionary {
public:
    template <class K, class V>
    static std::string DicToJson(const Dictionary<K, V>& target) {
        SerializeDictionaryRecord<K, V> r;
        target.ForEach([&](const K& k, const V& v) {
            r.keys.push_back(k);
            r.values.push_back(v);
        });
        return engine::ToJson(r);
    }
    /// Throws engine::JsonError for malformed text; a repeated key keeps its last value.
    template <class K, class V>
    static Dictionary<K, V> DicFromJson(std::string_view json) {
        auto r = engine::FromJson<SerializeDictionaryRecord<K, V>>(json);
        Dictionary<K, V> target;
        const size_t n = std::min(r.keys.size(), r.values.size());
        for (size_t i = 0; i < n; ++i)
            target.Set(r.keys[i], r.values[i]);
        return target;
    }
};

}  // namespace game
