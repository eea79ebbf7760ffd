#pragma once
// Finds the in-app skin a store product grants. Product ids are unique across both stores.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "skins/store/ISkin.h"

namespace game {

class SkinIdMapper {
public:
    /// Adds every InApp and InAppPack skin of `skins` under its product id.
    void RegisterSkins(const std::vector<ISkin*>& skins);
    /// The skin sold as `productId`, or null after an error log.
    ISkin* GetSkinId(std::string_view productId) const;

private:
    std::map<std::string, ISkin*, std::less<>> _map;
};

}  // namespace game
