#pragma once
// The fixed JSON shapes in which the game stores arrays, lists and dictionaries in the preferences store:
// {"Items":[...]} and {"tokens":[{"Key":...,"Value":...}]}. These member names are the save format.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/JsonRecord.h"
#include "framework/persistence/Dictionary.h"

namespace game {

template <class T>
struct Wrapper {
    std::vector<T> Items;
    FW_JSON_RECORD_FRIEND(Wrapper, Items)
};

template <class T>
struct ListWrapper {
    std::vector<T> Items;
    FW_JSON_RECORD_FRIEND(ListWrapper, Items)
};

template <class K, class V>
struct Token {
    K Key{};
    V Value{};
    FW_JSON_RECORD_FRIEND(Token, Key, Value)
};

template <class K, class V>
struct DictionaryWrapper {
    std::vector<Token<K, V>> tokens;
    FW_JSON_RECORD_FRIEND(DictionaryWrapper, tokens)
};

class JsonHelper {
public:
    ///@name Arrays and lists (the same text)
    template <class T>
    static std::string ArrayToJson(const std::vector<T>& array) {
        return engine::ToJson(Wrapper<T>{array});
    }
    /// Throws engine::JsonError for malformed text.
    template <class T>
    static std::vector<T> ArrayFromJson(std::string_view json) {
        return engine::FromJson<Wrapper<T>>(json).Items;
    }
    template <class T>
    static std::string ListToJson(const std::vector<T>& list) {
        return engine::ToJson(ListWrapper<T>{list});
    }
    template <class T>
    static std::vector<T> ListFromJson(std::string_view json) {
        return engine::FromJson<ListWrapper<T>>(json).Items;
    }

    ///@name Dictionaries
    /// One token per entry, in the dictionary's order.
    template <class K, class V>
    static std::string DictionaryToJson(const Dictionary<K, V>& dictionary) {
        DictionaryWrapper<K, V> w;
        dictionary.ForEach([&](const K& k, const V& v) { w.tokens.push_back(Token<K, V>{k, v}); });
        return engine::ToJson(w);
    }
    /// Null when the text has no token array; throws engine::JsonError for malformed text and an argument error
    /// when two tokens share a key. Null tokens are skipped.
    template <class K, class V>
    static std::optional<Dictionary<K, V>> DictionaryFromJson(std::string_view json) {
        engine::Json root = engine::ParseJson(json);
        if (!root.is_object()) throw engine::JsonError("JSON must represent an object type.");
        auto it = root.find("tokens");
        if (it == root.end() || !it->is_array()) return std::nullopt;
        Dictionary<K, V> result;
        for (const engine::Json& item : *it) {
            if (!item.is_object()) continue;
            Token<K, V> token;
            engine::ReadJsonValue(item, token);
            result.Add(token.Key, std::move(token.Value));
        }
        return result;
    }

    ///@name Strict reader of a flat object of integers
    /// True with `result` set and `error` empty, or false with `result` empty and `error` holding the message.
    static bool TryParseIntDict(std::string_view json, std::optional<Dictionary<std::string, int>>& result,
                                std::optional<std::string>& error);
};

}  // namespace game
