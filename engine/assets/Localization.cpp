/*
 * Answers static text lookups from the one LocalizationTables held by ContentSystem, so the
 * language, the loaded tables and the record of logged problems are shared by all callers. Any
 * lookup may load the current language's file, and so log its content errors, TryGet and Has
 * included; Get alone also reports the missing key.
 */
#include "engine/assets/Localization.h"

#include "engine/assets/ContentSystem.h"
#include "engine/assets/LocalizationTable.h"
#include "engine/assets/LocalizationTables.h"

namespace engine {

std::string Localization::GetLanguage() {
    return ContentSystem::Get().Texts().Language();
}

void Localization::SetLanguage(std::string language) {
    ContentSystem::Get().Texts().SetLanguage(std::move(language));
}

std::string Localization::Get(std::string_view key) {
    LocalizationTables& tables = ContentSystem::Get().Texts();
    // No table and a table without the key end alike: both fall through to NoteMissing and the key
    // itself.
    if (const LocalizationTable* table = tables.Current())
        if (const std::string* text = table->Find(key)) return *text;
    tables.NoteMissing(key);
    return std::string(key);
}

bool Localization::TryGet(std::string_view key, std::string& text) {
    const LocalizationTable* table = ContentSystem::Get().Texts().Current();
    const std::string* found = table ? table->Find(key) : nullptr;
    if (!found) return false;
    text = *found;
    return true;
}

bool Localization::Has(std::string_view key) {
    const LocalizationTable* table = ContentSystem::Get().Texts().Current();
    return table && table->Find(key);
}

void Localization::NoteBadFormat(std::string_view key, std::string_view message) {
    ContentSystem::Get().Texts().NoteBadFormat(key, message);
}

}  // namespace engine
