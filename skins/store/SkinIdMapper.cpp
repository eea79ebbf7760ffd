/*
 * Indexes in-app skins by product id; the map only borrows the pointers, so the skins must outlive
 * it.
 */
#include "skins/store/SkinIdMapper.h"

#include "engine/core/Debug.h"

namespace game {

// Null entries are skipped; on a repeated product id the later skin wins.
void SkinIdMapper::RegisterSkins(const std::vector<ISkin*>& skins) {
    for (ISkin* skin : skins)
        if (skin && (skin->PurchaseType() == PurchaseType::InApp || skin->PurchaseType() == PurchaseType::InAppPack))
            _map[skin->ProductId()] = skin;
}

ISkin* SkinIdMapper::GetSkinId(std::string_view productId) const {
    auto it = _map.find(productId);
    if (it != _map.end()) return it->second;
    engine::Debug::LogError("There is no inapp skin with id " + std::string(productId));
    return nullptr;
}

}  // namespace game
