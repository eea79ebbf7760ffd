/*
 * Holds settings as one JSON tree and reads them by dotted keys such as "platform.type". Files are
 * loaded into a tree, a second tree can be merged over it, and Set changes single values. The
 * typed getters all go through Read, which uses Find to walk the tree and falls back to the
 * caller's default. Trouble with a file or a value's type is logged and not thrown, so a caller
 * always gets something usable.
 */
#include "sdk/settings/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace sdk {

namespace {

// Goes deeper only where both sides hold an object; otherwise the source value replaces the
// target's, arrays included. Merging {"a":{"y":3}} into {"a":{"x":1,"y":2}} gives
// {"a":{"x":1,"y":3}}.
void MergeInto(engine::Json& target, const engine::Json& source) {
    for (auto it = source.begin(); it != source.end(); ++it) {
        auto existing = target.find(it.key());
        if (existing != target.end() && existing->is_object() && it->is_object())
            MergeInto(*existing, *it);
        else
            target[it.key()] = *it;
    }
}

}  // namespace

Settings::Settings(engine::Json root) {
    // Find, Set and the merge expect an object at the top, so any other root is dropped and the
    // settings stay as if nothing was given.
    if (root.is_object()) root_ = std::move(root);
}

// Every failure logs an error and returns empty settings, so each getter then answers with its
// default.
Settings Settings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Debug::LogError("Settings: cannot open " + file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        engine::Json root = engine::ParseJson(text.str());
        // Text such as "[1]" is valid JSON but has no keys to look up.
        if (!root.is_object()) {
            engine::Debug::LogError("Settings: " + file.string() + " does not hold a JSON object");
            return {};
        }
        return Settings(std::move(root));
    } catch (const engine::JsonError& e) {
        engine::Debug::LogError("Settings: " + file.string() + " is not valid JSON: " + e.what());
        return {};
    }
}

Settings Settings::Load(const std::filesystem::path& defaults, const std::filesystem::path& overrides) {
    Settings settings = Load(defaults);
    // An empty path means there are no overrides. A file that cannot be read logs its error and
    // merges nothing, so the defaults stand.
    if (!overrides.empty()) settings.Merge(Load(overrides));
    return settings;
}

void Settings::Merge(const Settings& overrides) {
    MergeInto(root_, overrides.root_);
}

// Walks the key part by part and creates the levels that are missing. For "a.b" the first round
// takes "a" and moves the start to 2; the second finds no dot and stores the value under "b".
void Settings::Set(std::string_view key, engine::Json value) {
    engine::Json* node = &root_;
    size_t start = 0;
    for (;;) {
        const size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) {
            (*node)[part] = std::move(value);
            return;
        }
        engine::Json& child = (*node)[part];
        // A value in the way is replaced: setting "a.b" to 1 over {"a":5} leaves {"a":{"b":1}},
        // and the 5 is lost.
        if (!child.is_object()) child = engine::Json::object();
        node = &child;
        start = dot + 1;
    }
}

// Takes the same walk as Set but creates nothing. The pointer leads into this object's own tree,
// so use it before the settings change or go away.
const engine::Json* Settings::Find(std::string_view key) const {
    const engine::Json* node = &root_;
    size_t start = 0;
    for (;;) {
        const size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // Reached when the key has parts left but the walk has arrived at a plain value, such as
        // "a.b" in {"a":5}.
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        if (dot == std::string_view::npos) return &*it;
        node = &*it;
        start = dot + 1;
    }
}

// True for a value of any type, even one that a typed getter would turn down.
bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

// A missing key gives the default silently, while a value of the wrong type also logs a warning.
// The test comes before the conversion, so get is only asked for a type the value really has.
template <class T, class Test>
T Settings::Read(std::string_view key, T defaultValue, Test isType, const char* typeName) const {
    const engine::Json* value = Find(key);
    if (!value) return defaultValue;
    if (!isType(*value)) {
        engine::Debug::LogWarning("Settings: '" + std::string(key) + "' is not " + typeName + "; using the default");
        return defaultValue;
    }
    return value->get<T>();
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    return Read<bool>(
        key, defaultValue, [](const engine::Json& v) { return v.is_boolean(); }, "a boolean");
}

// Takes whole numbers only: 2.5 or "3" logs a warning and gives the default.
int64_t Settings::GetInt(std::string_view key, int64_t defaultValue) const {
    return Read<int64_t>(
        key, defaultValue, [](const engine::Json& v) { return v.is_number_integer(); }, "an integer");
}

// Takes integers as well, so a setting written as 2 reads as 2.0 without a warning.
double Settings::GetDouble(std::string_view key, double defaultValue) const {
    return Read<double>(
        key, defaultValue, [](const engine::Json& v) { return v.is_number(); }, "a number");
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read<std::string>(
        key, std::string(defaultValue), [](const engine::Json& v) { return v.is_string(); }, "a text");
}

}  // namespace sdk
