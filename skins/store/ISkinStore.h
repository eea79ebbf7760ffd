#pragma once
// One store of skins (bikes or riders) as the rest of the game sees it. Only owned skins can be selected; once the
// store is initialised there is always a selected skin (the first one by default) unless its catalogue was empty.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "skins/store/ISkin.h"

namespace game {

class ISkinStore {
public:
    virtual ~ISkinStore() = default;

    /// Raised with the skin on every Select of an owned skin (also of the selected one), and when removing the
    /// selected skin falls back to the first.
    engine::Event<ISkin*> OnNewSelectedEvent;

    /// True when the skin is not owned.
    virtual bool CanBuy(const ISkin* skin) const = 0;
    /// Obtains the skin the way its purchase type says; nothing for an owned skin. `sourceTag` names the caller
    /// in the ad placement ("button_shop", "location").
    virtual void Buy(ISkin* skin, const std::string& sourceTag) = 0;
    /// True when the skin is owned.
    virtual bool CanSelect(const ISkin* skin) const = 0;
    /// Makes an owned skin the selected one; nothing for an unowned skin.
    virtual void Select(ISkin* skin) = 0;
    /// Grants the skin: no price, no selection, no analytics.
    virtual void GetSkinForFree(ISkin* skin) = 0;
    /// The skin with that id, or null.
    virtual ISkin* GetSkin(std::string_view id) const = 0;
    /// Every skin in catalogue order.
    virtual const std::vector<ISkin*>& GetAllSkins() const = 0;
    /// A new list of the skins of that type, in catalogue order.
    virtual std::vector<ISkin*> GetAllSkinsByPurchaseType(PurchaseType type) const = 0;
    /// The skins of that type, in catalogue order (empty when there are none).
    virtual const std::vector<ISkin*>& GetSkinsByPurchaseType(PurchaseType type) const = 0;
    /// The selected skin (null only for a store without skins).
    virtual ISkin* GetSelectedSkin() const = 0;
    /// Selects the saved selection; an unknown or unowned id changes nothing.
    virtual void Setup(std::string_view selectedId) = 0;
    /// Buys a pack skin; for any other purchase type logs a warning and changes nothing.
    virtual void UnlockSkinFromPack(std::string_view id) = 0;
    /// Takes the skin away; the selected skin falls back to the first one first.
    virtual void RemoveSkin(ISkin* skin) = 0;
};

}  // namespace game
