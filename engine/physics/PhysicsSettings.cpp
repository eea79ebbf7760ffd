/*
 * Turns physics settings written as JSON into a PhysicsSettings value without touching the world.
 * Load parses the file and hands the result to FromJson, which checks each key on its own: a good
 * value fills its member, a bad one adds a line to problems, and an absent key does neither. One
 * bad key thus leaves the others readable, and a caller learns of a failure only by looking at
 * problems. Layer names stay text here and are matched to numbers when the settings are applied.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Accepts a layer number from 0 to 31 or a name: 9 gives number 9, "Player" gives number -1 with
// that name, and 32, -1 or 2.5 gives nullopt. Whether a layer has the name is not checked here.
std::optional<PhysicsSettings::LayerRef> LayerRefOf(const nlohmann::json& v) {
    if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 31)
        return PhysicsSettings::LayerRef{v.get<int>(), {}};
    if (v.is_string()) return PhysicsSettings::LayerRef{-1, v.get<std::string>()};
    return std::nullopt;
}

}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& json) {
    PhysicsSettings s;
    if (!json.is_object()) {
        s.problems.push_back("expected an object");
        return s;
    }
    if (auto it = json.find("gravity"); it != json.end()) {
        // The size test must come before the indexing, since reading past the end of a const JSON
        // array is undefined.
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
            s.gravity = Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
        else
            s.problems.push_back("\"gravity\" must be [x, y, z]");
    }
    if (auto it = json.find("fixedTimestep"); it != json.end()) {
        if (it->is_number() && it->get<float>() > 0)
            s.fixedTimestep = it->get<float>();
        else
            s.problems.push_back("\"fixedTimestep\" must be a positive number");
    }
    if (auto it = json.find("solverIterations"); it != json.end()) {
        if (it->is_number_integer() && it->get<int>() > 0)
            s.solverIterations = it->get<int>();
        else
            s.problems.push_back("\"solverIterations\" must be a positive integer");
    }
    if (auto it = json.find("queriesHitTriggers"); it != json.end()) {
        if (it->is_boolean())
            s.queriesHitTriggers = it->get<bool>();
        else
            s.problems.push_back("\"queriesHitTriggers\" must be true or false");
    }
    if (auto it = json.find("layers"); it != json.end()) {
        if (!it->is_object()) {
            s.problems.push_back("\"layers\" must map layer numbers to names");
        } else {
            for (auto& [key, name] : it->items()) {
                int layer = -1;
                // stoi throws on text without a number or with one too large for int; layer then
                // stays -1 and the check below reports the key.
                try {
                    size_t used = 0;
                    layer = std::stoi(key, &used);
                    // stoi stops at the first character it cannot use, so "8x" would pass as 8
                    // without this comparison.
                    if (used != key.size()) layer = -1;
                } catch (const std::exception&) {
                }
                if (layer < 0 || layer > 31 || !name.is_string())
                    s.problems.push_back("bad layer entry \"" + key + "\"");
                else
                    s.layerNames.emplace_back(layer, name.get<std::string>());
            }
        }
    }
    if (auto it = json.find("ignoreCollisions"); it != json.end()) {
        if (!it->is_array()) {
            s.problems.push_back("\"ignoreCollisions\" must be a list of layer pairs");
        } else {
            for (const auto& pair : *it) {
                // Both stay empty when the entry is not a list of two, so every malformed pair
                // ends in the one report below.
                std::optional<LayerRef> a, b;
                if (pair.is_array() && pair.size() == 2) {
                    a = LayerRefOf(pair[0]);
                    b = LayerRefOf(pair[1]);
                }
                if (a && b)
                    s.ignoredPairs.emplace_back(*a, *b);
                else
                    s.problems.push_back("bad layer pair " + pair.dump());
            }
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        PhysicsSettings s;
        s.problems.push_back("cannot open " + file.string());
        return s;
    }
    // With exceptions switched off by the last argument, bad input gives a discarded value instead
    // of a throw.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        PhysicsSettings s;
        s.problems.push_back(file.string() + " is not valid JSON");
        return s;
    }
    return FromJson(json);
}

}  // namespace engine
