#pragma once
// Raised when a skin model load finishes without an object.
#include <stdexcept>
#include <string>

namespace game {

class SkinAssetLoadException : public std::runtime_error {
public:
    SkinAssetLoadException(const std::string& message, std::string referenceGuid)
        : std::runtime_error(message), _referenceGuid(std::move(referenceGuid)) {}
    /// The GUID of the reference whose load came back empty.
    const std::string& ReferenceGuid() const { return _referenceGuid; }

private:
    std::string _referenceGuid;
};

}  // namespace game
