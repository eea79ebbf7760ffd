#pragma once
// The physics settings content gives (content/physics.json), read and checked; the world applies them.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace engine {

/// Physics settings as content writes them. Members left unset keep the world's current values.
struct PhysicsSettings {
    /// A layer named in content, by number or by name.
    struct LayerRef {
        /// The layer number, or -1 when given by name.
        int number = -1;
        /// The layer name, when given by name.
        std::string name;
    };

    ///@name Settings
    /// "gravity": [x, y, z].
    std::optional<Vector3> gravity;
    /// "fixedTimestep": seconds per physics step.
    std::optional<float> fixedTimestep;
    /// "solverIterations": solver passes per step.
    std::optional<int> solverIterations;
    /// "queriesHitTriggers": whether queries see triggers by default.
    std::optional<bool> queriesHitTriggers;
    /// "layers": {"8": "Player", ...}, names to give layers.
    std::vector<std::pair<int, std::string>> layerNames;
    /// "ignoreCollisions": [["Ghost", "Obstacle"], [8, 12], ...], layer pairs that do not collide.
    std::vector<std::pair<LayerRef, LayerRef>> ignoredPairs;

    ///@name Reading
    /// What was wrong with the input, one line each; everything else was still read.
    std::vector<std::string> problems;
    /// Reads settings from JSON; never throws.
    static PhysicsSettings FromJson(const nlohmann::json& settings);
    /// Reads the settings file (content/physics.json); a missing or malformed file is a problem, not an error.
    static PhysicsSettings Load(const std::filesystem::path& file);
};

}  // namespace engine
