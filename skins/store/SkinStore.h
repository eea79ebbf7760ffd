#pragma once
// The skins of one kind in catalogue order, with the selected one. Created empty by the skin manager.
#include "skins/store/ISkinStore.h"

namespace game {

class SkinStore : public ISkinStore {
public:
    /// An empty store.
    SkinStore() = default;
};

}  // namespace game
