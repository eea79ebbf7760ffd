/*
 * Loads one table per language from the content root when it is first asked for, and remembers
 * which problems were logged. Current answers from tables_ or reads and parses the file, then
 * stores the result, even a null one. Both Note methods share logged_. Reset empties tables and
 * log record together but keeps the current language.
 */
#include "engine/assets/LocalizationTables.h"

#include <fstream>
#include <sstream>

#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/LocalizationTable.h"
#include "engine/core/Debug.h"

namespace engine {

LocalizationTables::LocalizationTables() = default;
LocalizationTables::~LocalizationTables() = default;

const LocalizationTable* LocalizationTables::Current() {
    auto it = tables_.find(language_);
    // A stored null is a hit too, so a missing or invalid file is not opened again until Reset.
    if (it != tables_.end()) return it->second.get();
    const std::string relative = "texts/" + language_ + ".json";
    std::unique_ptr<LocalizationTable> table;
    std::ifstream in(ContentSystem::Get().Root() / relative, std::ios::binary);
    LoadContext context(relative);
    if (!in) {
        context.Error("there is no translation table for the language '" + language_ + "'; texts show their keys");
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        try {
            table = std::make_unique<LocalizationTable>(language_);
            table->SetName(language_);
            // The last two arguments make parse throw on bad input, which the catch below needs,
            // and skip comments in the file.
            table->Read(Json::parse(text.str(), nullptr, true, true), context);
        } catch (const std::exception& e) {
            context.Error(std::string("the file is not valid JSON: ") + e.what() + "; texts show their keys");
            // Drops the table made before parsing failed; otherwise an empty one would be cached
            // and returned instead of null.
            table.reset();
        }
    }
    // A missing table is remembered as null, so it is reported once.
    auto& slot = tables_[language_];
    slot = std::move(table);
    return slot.get();
}

bool LocalizationTables::NoteMissing(std::string_view key) {
    // The language is part of the id, so the same key is logged again in another language.
    // NoteBadFormat adds "format" between the two ("en\nformat\nSell" against "en\nSell"), which
    // keeps the two kinds of problem apart.
    std::string id = language_ + '\n' + std::string(key);
    if (!logged_.insert(std::move(id)).second) return false;
    Debug::LogWarning("Localization: no text for the key '" + std::string(key) + "' in the language '" + language_ +
                      "'; the key is shown.");
    return true;
}

void LocalizationTables::NoteBadFormat(std::string_view key, std::string_view message) {
    std::string id = language_ + "\nformat\n" + std::string(key);
    if (!logged_.insert(std::move(id)).second) return;
    Debug::LogError("Localization: the text of '" + std::string(key) + "' in the language '" + language_ +
                    "' is not a valid format: " + std::string(message));
}

void LocalizationTables::Reset() {
    // This destroys the tables, so pointers from earlier Current or Find calls must not be used
    // afterwards.
    tables_.clear();
    logged_.clear();
}

}  // namespace engine
