#pragma once
// An insertion-ordered dictionary that enumerates the way the game's saved dictionaries always have: entries in the
// order they were added, a removed entry's place reused by the next addition (last freed first).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace game {

template <class K, class V>
class Dictionary {
public:
    using value_type = std::pair<K, V>;

    ///@name Lookup
    bool ContainsKey(const K& key) const { return Find(key) >= 0; }
    /// The value, or null when the key is absent.
    const V* TryGet(const K& key) const {
        int i = Find(key);
        return i >= 0 ? &entries_[size_t(i)].item.second : nullptr;
    }
    V* TryGet(const K& key) {
        int i = Find(key);
        return i >= 0 ? &entries_[size_t(i)].item.second : nullptr;
    }
    /// The value; throws a key-not-found error when the key is absent.
    const V& At(const K& key) const {
        if (const V* v = TryGet(key)) return *v;
        throw engine::KeyNotFoundError("The given key was not present in the dictionary.");
    }
    size_t Count() const { return count_; }

    ///@name Changing
    /// Adds a new key; throws an argument error when it is present already.
    void Add(const K& key, V value) {
        if (ContainsKey(key)) throw engine::ArgumentError("An item with the same key has already been added.");
        Insert(key, std::move(value));
    }
    /// Sets the value of a key, adding it when absent.
    void Set(const K& key, V value) {
        if (V* v = TryGet(key))
            *v = std::move(value);
        else
            Insert(key, std::move(value));
    }
    bool Remove(const K& key) {
        int i = Find(key);
        if (i < 0) return false;
        entries_[size_t(i)].used = false;
        entries_[size_t(i)].item = {};
        free_.push_back(size_t(i));
        --count_;
        return true;
    }
    void Clear() {
        entries_.clear();
        free_.clear();
        count_ = 0;
    }

    ///@name Enumeration, in the dictionary's order
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& e : entries_)
            if (e.used) f(e.item.first, e.item.second);
    }
    std::vector<value_type> Items() const {
        std::vector<value_type> out;
        ForEach([&](const K& k, const V& v) { out.emplace_back(k, v); });
        return out;
    }

private:
    struct Entry {
        value_type item;
        bool used = false;
    };
    int Find(const K& key) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].used && entries_[i].item.first == key) return int(i);
        return -1;
    }
    void Insert(const K& key, V value) {
        if (!free_.empty()) {
            size_t i = free_.back();
            free_.pop_back();
            entries_[i] = Entry{{key, std::move(value)}, true};
        } else {
            entries_.push_back(Entry{{key, std::move(value)}, true});
        }
        ++count_;
    }
    std::vector<Entry> entries_;
    std::vector<size_t> free_;
    size_t count_ = 0;
};

}  // namespace game
