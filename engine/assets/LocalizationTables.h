#pragma once
// The translation tables of one application and its current language (see Localization for the calls).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class LocalizationTable;

class LocalizationTables {
public:
    LocalizationTables();
    ~LocalizationTables();

    const std::string& Language() const { return language_; }
    void SetLanguage(std::string language) { language_ = std::move(language); }
    /// The table of the current language, loaded on first use; null (logged once) when there is none.
    const LocalizationTable* Current();
    /// Logs a missing key once per language; true the first time.
    bool NoteMissing(std::string_view key);
    /// Logs a bad format text once per key.
    void NoteBadFormat(std::string_view key, std::string_view message);
    /// Forgets every table (a new content root).
    void Reset();

private:
    std::string language_ = "en";
    std::unordered_map<std::string, std::unique_ptr<LocalizationTable>> tables_;
    std::set<std::string, std::less<>> logged_;
};

}  // namespace engine
