#pragma once
// Translated texts by key for the current language (a setting; "en" by default), from content/texts/<lang>.json.
// A key the table lacks shows the key itself and is logged once. Texts may be C#-style formats: "{0} {1}".
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/core/StringFormat.h"

namespace engine {

class Localization {
public:
    ///@name Language
    static std::string GetLanguage();
    /// Switches the language; texts come from that language's table from now on.
    static void SetLanguage(std::string language);

    ///@name Texts
    /// The text of `key`, or the key itself when the table lacks it (logged once).
    static std::string Get(std::string_view key);
    /// The text of `key` used as a format with `args` ("{0}"); the key itself when the table lacks it. A text
    /// that is not a valid format is logged once and shown unformatted.
    template <class... Args>
    static std::string Get(std::string_view key, const Args&... args) {
        std::string text = Get(key);
        try {
            return Format(text, args...);
        } catch (const FormatError& e) {
            NoteBadFormat(key, e.what());
            return text;
        }
    }
    /// The text of `key` into `text`; false (nothing logged) when the table lacks it.
    static bool TryGet(std::string_view key, std::string& text);
    /// True when the table has `key`.
    static bool Has(std::string_view key);

private:
    static void NoteBadFormat(std::string_view key, std::string_view message);
};

}  // namespace engine
