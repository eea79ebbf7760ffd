#pragma once
// The skins of one kind in catalogue order, with the selected one. Created empty by the skin manager and filled
// by Initialize from its catalogue: the first skin is the default, owned and selected from the start. Skins bought
// through the store's buyer become selected.
//
// A missing or empty catalogue is logged with its path and leaves the store empty (no selected skin), so the
// rest of the start-up goes on.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "skins/config/SkinConfig.h"
#include "skins/store/ISkinStore.h"
#include "skins/store/Skin.h"
#include "skins/store/SkinBuyer.h"

namespace game {

class IAdManager;
class IIAPService;
class IMoneyBank;
class InfernoOfferService;
class IRemoteConfig;

class SkinStore : public ISkinStore {
public:
    /// An empty store.
    SkinStore() = default;
    SkinStore(const SkinStore&) = delete;
    SkinStore& operator=(const SkinStore&) = delete;

    /// Builds the skins from the catalogue at `catalogPath` (a resource path) and the buyer over the services,
    /// which may be null.
    void Initialize(std::string_view catalogPath, IAdManager* adManager, IMoneyBank* moneyBank,
                    IRemoteConfig* remoteConfig, IIAPService* iapService, InfernoOfferService* infernoOffer);

    bool CanBuy(const ISkin* skin) const override;
    void Buy(ISkin* skin, const std::string& sourceTag) override;
    bool CanSelect(const ISkin* skin) const override;
    void Select(ISkin* skin) override;
    void GetSkinForFree(ISkin* skin) override;
    ISkin* GetSkin(std::string_view id) const override;
    const std::vector<ISkin*>& GetAllSkins() const override { return _allSkinsArray; }
    std::vector<ISkin*> GetAllSkinsByPurchaseType(PurchaseType type) const override;
    const std::vector<ISkin*>& GetSkinsByPurchaseType(PurchaseType type) const override;
    ISkin* GetSelectedSkin() const override { return _selectedSkin; }
    void Setup(std::string_view selectedId) override;
    void UnlockSkinFromPack(std::string_view id) override;
    void RemoveSkin(ISkin* skin) override;

private:
    std::unique_ptr<SkinBuyer> _skinBuyer;
    std::vector<std::unique_ptr<Skin>> _skins;  // owns what the array and the map point to
    std::map<std::string, ISkin*, std::less<>> _allSkinsDict;
    std::vector<ISkin*> _allSkinsArray;
    std::map<PurchaseType, std::vector<ISkin*>> _skinsByPurchaseType;
    ISkin* _selectedSkin = nullptr;
    std::vector<SkinConfig*> _configs;
    IRemoteConfig* _remoteConfig = nullptr;
};

}  // namespace game
