#pragma once
// The stand-ins' settings: one JSON object (content/settings.json, overlaid with the --settings file), read by
// dotted keys ("firebase.dependencyCheckDelayMs") with a default for a missing key.
//
// Settings never stop the game: a missing or malformed file is logged and reads as empty, and a value of the wrong
// type is logged with its key and reads as the default.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/Json.h"

namespace sdk {

class Settings {
public:
    /// No settings: every read gives its default.
    Settings() = default;
    /// Settings over a JSON object (anything else counts as empty).
    explicit Settings(engine::Json root);

    ///@name Loading
    /// The JSON object in `file`; a missing or malformed file is logged and gives empty settings.
    static Settings Load(const std::filesystem::path& file);
    /// `defaults` overlaid with `overrides` (an empty path: none).
    static Settings Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides);
    /// Lays `overrides` over these settings: objects are merged member by member, anything else is replaced.
    void Merge(const Settings& overrides);
    /// Sets one value by dotted key, creating the objects on the way (command-line flags, tests).
    void Set(std::string_view key, engine::Json value);

    ///@name Reading by dotted key
    /// True when the key names a value.
    bool Has(std::string_view key) const;
    /// A boolean value.
    bool GetBool(std::string_view key, bool defaultValue) const;
    /// An integral value.
    int64_t GetInt(std::string_view key, int64_t defaultValue) const;
    /// A number (integral or not).
    double GetDouble(std::string_view key, double defaultValue) const;
    /// A text value.
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    /// The whole object.
    const engine::Json& Root() const { return root_; }

private:
    const engine::Json* Find(std::string_view key) const;
    template <class T, class Test>
    T Read(std::string_view key, T defaultValue, Test isType, const char* typeName) const;

    engine::Json root_ = engine::Json::object();
};

}  // namespace sdk
