#pragma once
// The skins of one kind, in store order; the first is the default skin.
#include <vector>

#include "engine/assets/ScriptableObject.h"
#include "engine/data/ComponentRegistry.h"
#include "skins/config/SkinConfig.h"

namespace game {

class SkinConfigsCatalog : public engine::ScriptableObject {
    ENGINE_ASSET(SkinConfigsCatalog)

public:
    /// The configurations in store order (an entry whose asset could not be read is null).
    const std::vector<SkinConfig*>& GetSkins() const { return _configs; }

    std::vector<SkinConfig*> _configs;
};

}  // namespace game
