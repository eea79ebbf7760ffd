#pragma once
// The skins of one kind in catalogue order, with the selected one. Created empty by the skin manager; it holds no
// skins until the catalogues are loaded.
#include "skins/store/ISkinStore.h"

namespace game {

class SkinStore : public ISkinStore {
public:
    /// An empty store.
    SkinStore() = default;

    void Select(ISkin* /*skin*/) override {}
    void GetSkinForFree(ISkin* /*skin*/) override {}
    ISkin* GetSkin(const std::string& /*id*/) override { return nullptr; }
    ISkin* GetSelectedSkin() override { return nullptr; }
};

}  // namespace game
