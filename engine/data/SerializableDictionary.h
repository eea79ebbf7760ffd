#pragma once
// An ordered dictionary for configuration assets and components: entries keep the order content gives them, keys
// are texts, enums, numbers or assets (compared by identity). In content it reads either as an object
// ({"Bike": 3, "Player": 5}, for text and enum keys) or as a list of {"key": .., "value": ..} entries (any key).
#include <charconv>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/data/FieldCodec.h"

namespace engine {

namespace dictionary_detail {

/// Hash of a key: std::hash, or the identity of a Ref's target.
template <class K>
struct KeyHash {
    size_t operator()(const K& key) const { return std::hash<K>{}(key); }
};
template <class T>
struct KeyHash<Ref<T>> {
    size_t operator()(const Ref<T>& key) const {
        ObjectId id = key.GetObjectId();
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};

}  // namespace dictionary_detail

template <class K, class V>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    SerializableDictionary() = default;
    SerializableDictionary(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries)
            TryAdd(e.first, e.second);
    }

    ///@name Size and lookup
    /// Number of entries.
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    bool ContainsKey(const K& key) const { return index_.count(key) > 0; }
    /// The value of `key`, or null.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<SerializableDictionary*>(this)->Find(key); }
    /// Copies the value of `key` into `value`; false (value untouched) when the key is absent.
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (!found) return false;
        value = *found;
        return true;
    }
    /// The value of `key`; throws KeyNotFoundError when it is absent.
    const V& At(const K& key) const {
        if (const V* found = Find(key)) return *found;
        throw KeyNotFoundError("The given key was not present in the dictionary.");
    }
    /// The value of `key`, added at the end with a default value when absent.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    ///@name Editing
    /// Adds an entry at the end; throws ArgumentError when the key is already there.
    void Add(const K& key, V value) {
        if (!TryAdd(key, std::move(value))) throw ArgumentError("An item with the same key has already been added.");
    }
    /// Adds an entry at the end; false (nothing changed) when the key is already there.
    bool TryAdd(const K& key, V value) {
        if (ContainsKey(key)) return false;
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return true;
    }
    /// Removes the entry of `key`, keeping the order of the others; false when absent.
    bool Remove(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        entries_.erase(entries_.begin() + std::ptrdiff_t(it->second));
        Reindex();
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    ///@name Entries in order
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const Entry& e : entries_)
            keys.push_back(e.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(entries_.size());
        for (const Entry& e : entries_)
            values.push_back(e.second);
        return values;
    }

    ///@name Content
    static constexpr bool kFieldHasReferences = engine::kFieldHasReferences<K> || engine::kFieldHasReferences<V>;
    /// Reads the object or entry-list form; a bad or repeated entry is skipped and reported.
    bool ReadField(const Json& json, FieldReader& reader) {
        SerializableDictionary read;
        if (json.is_array()) {
            for (size_t i = 0; i < json.size(); ++i) {
                const Json& item = json[i];
                if (!item.is_object() || !item.contains("key") || item.size() > 2 ||
                    (item.size() == 2 && !item.contains("value"))) {
                    reader.Fail("entry " + std::to_string(i) + ": " +
                                field_detail::Expected("{\"key\": .., \"value\": ..}", item));
                    continue;
                }
                K key{};
                if (!ReadEntryPart(item["key"], key, "key of entry " + std::to_string(i), reader)) continue;
                V value{};
                if (item.contains("value")) ReadEntryPart(item["value"], value, "entry " + std::to_string(i), reader);
                read.AddRead(std::move(key), std::move(value), "entry " + std::to_string(i), reader);
            }
        } else if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                K key{};
                if (!KeyFromText(it.key(), key, reader)) continue;
                V value{};
                ReadEntryPart(it.value(), value, "'" + it.key() + "'", reader);
                read.AddRead(std::move(key), std::move(value), "'" + it.key() + "'", reader);
            }
        } else {
            return reader.Fail(field_detail::Expected("an object or a list of {\"key\", \"value\"} entries", json));
        }
        *this = std::move(read);
        return true;
    }
    /// Re-points keys and values that refer into a copied hierarchy.
    void RemapField(const CloneMap& map) {
        for (Entry& e : entries_) {
            engine::RemapField(e.first, map);
            engine::RemapField(e.second, map);
        }
        Reindex();
    }

private:
    void Reindex() {
        index_.clear();
        for (size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
    }
    template <class X>
    static bool ReadEntryPart(const Json& json, X& out, const std::string& where, FieldReader& reader) {
        const bool clean = reader.error.empty();
        bool ok = FieldCodec<X>::Read(json, out, reader);
        if (clean && !reader.error.empty()) reader.error = where + ": " + reader.error;
        return ok;
    }
    void AddRead(K key, V value, const std::string& where, FieldReader& reader) {
        if (!TryAdd(key, std::move(value))) reader.Fail(where + " repeats a key; the first entry is kept");
    }
    // Keys of the object form are member names: texts as they are, enums by name or number, numbers as digits.
    static bool KeyFromText(const std::string& text, K& key, FieldReader& reader) {
        if constexpr (std::is_same_v<K, std::string>) {
            key = text;
            return true;
        } else if constexpr (std::is_enum_v<K> || field_detail::kIsInteger<K>) {
            if constexpr (NamedEnum<K>) {
                if (auto parsed = ParseEnum<K>(text)) {
                    key = *parsed;
                    return true;
                }
            }
            long long number = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (ec != std::errc() || end != text.data() + text.size())
                return reader.Fail("'" + text + "' is not a key of this dictionary");
            key = static_cast<K>(number);
            return true;
        } else {
            return reader.Fail("this dictionary's keys are written as a list of {\"key\", \"value\"} entries");
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, dictionary_detail::KeyHash<K>> index_;
};

}  // namespace engine
