#pragma once
// One store of skins (bikes or riders) as the rest of the game sees it.
#include <string>

namespace game {

class ISkin;

class ISkinStore {
public:
    virtual ~ISkinStore() = default;

    /// Makes an owned skin the selected one; an unowned skin (or null) changes nothing.
    virtual void Select(ISkin* skin) = 0;
    /// Grants the skin without a price, a selection or analytics.
    virtual void GetSkinForFree(ISkin* skin) = 0;
    /// The skin with `id`, or null.
    virtual ISkin* GetSkin(const std::string& id) = 0;
    /// The selected skin; null only while the store is empty.
    virtual ISkin* GetSelectedSkin() = 0;
};

}  // namespace game
