#pragma once
// Appends one JSON object per line to a file in the data directory: how the analytics stand-ins record what the
// game sends them, for tests and for a developer reading a run.
#include <string>

#include "engine/data/Json.h"

namespace sdk {

class JsonLines {
public:
    /// Appends `record` to `fileName` in the running application's data directory (nothing without one).
    static void Append(const std::string& fileName, const engine::Json& record);
    /// Unix seconds on the engine's wall clock.
    static double Now();
};

}  // namespace sdk
