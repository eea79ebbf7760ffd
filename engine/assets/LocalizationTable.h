#pragma once
// The texts of one language: key -> text, read from content/texts/<language>.json. The file is an object of
// keys and texts; nested objects give keys with slashes ({"VIP Club": {"VIP free soon": ".."}} is the key
// "VIP Club/VIP free soon").
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {

class LoadContext;

class LocalizationTable : public Object {
public:
    LocalizationTable() = default;
    explicit LocalizationTable(std::string language) : language_(std::move(language)) {}

    /// The language code ("en").
    const std::string& GetLanguage() const { return language_; }
    /// The text of `key`, or null when the table lacks it.
    const std::string* Find(std::string_view key) const;
    /// Sets the text of `key`.
    void Set(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }
    size_t Count() const { return texts_.size(); }

    /// Reads a table document; entries that are not texts are reported and left out.
    void Read(const Json& document, LoadContext& context);

private:
    void ReadObject(const Json& object, const std::string& prefix, LoadContext& context);

    std::string language_;
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace engine
