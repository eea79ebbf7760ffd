#pragma once
// The text of a content file (".txt", ".json", ".csv" ...), as an asset.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset : public Object {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}

    /// The whole file as text.
    const std::string& GetText() const { return text_; }
    /// The file's bytes (the same characters).
    const std::string& GetBytes() const { return text_; }

private:
    std::string text_;
};

}  // namespace engine
