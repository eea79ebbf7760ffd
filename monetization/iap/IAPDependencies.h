#pragma once
// Which products include which: under a product id, the products whose purchase makes it count as owned too
// ("no_ads" is included in every pack that removes ads). Loaded from the resource path "IAP/IAPDependencies".
// Ownership is followed through the table recursively, so it must have no cycles.
#include <string>
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SerializableDictionary.h"

namespace game {

class IAPDependencies : public engine::ScriptableObject {
    ENGINE_ASSET(IAPDependencies)

public:
    /// Product id → the ids of the products that include it.
    engine::SerializableDictionary<std::string, std::vector<std::string>> productDependencies;
};

}  // namespace game
