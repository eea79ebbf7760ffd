#pragma once
// One level of a mode: where its template lies in the resource folders.
#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

struct LevelEntry {
    std::string _resourcesPath;

    const std::string& ResourcesPath() const { return _resourcesPath; }
};
FW_JSON_RECORD(LevelEntry, _resourcesPath)

}  // namespace game
