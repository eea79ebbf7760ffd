#pragma once
// The state of reading one serialised field from content: the file it comes from and the first problem met.
#include <string>

#include "engine/data/FieldReadContext.h"

namespace engine {

/// Passed to every field codec. A codec that meets a problem records it and leaves the value (or the part of
/// it that had the problem) at its default; the loader logs the first problem once, with the field's name.
struct FieldReader {
    /// The file being read; null when values are read outside a file (references cannot resolve then).
    FieldReadContext* context = nullptr;
    /// The first problem met, empty while all is well.
    std::string error;

    /// Records `message` when it is the first problem; always returns false.
    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
};

}  // namespace engine
