#pragma once
// A loader of one kind of asset file (by extension): the content layer's own PNG, JSON and text loaders, and
// those other modules add (audio clips from WAV and OGG).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Json.h"

namespace engine {

/// What a file loader is asked to load.
struct AssetFileRequest {
    /// The file on disk.
    std::filesystem::path path;
    /// The file relative to the content root, for messages ("sounds/jump.wav").
    std::string displayPath;
    /// The asset's name: the file name without its extension.
    std::string name;
    /// Import settings from the file's "<file>.json" companion (null when there is none).
    const Json* settings = nullptr;
};

/// Loads a file into engine objects made with ObjectStore::Create, the main asset first. Returns an empty list
/// (after logging) or throws when the file cannot be loaded.
using AssetFileLoader = std::function<std::vector<Object*>(const AssetFileRequest& request)>;

}  // namespace engine
