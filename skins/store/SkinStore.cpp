/*
 * Builds the skins of one store from its catalogue, then keeps the selection and passes purchases
 * to the buyer. Initialize must run before skins can be found or bought. A purchase goes from Buy
 * to the buyer, whose event comes back into Select, which raises OnNewSelectedEvent. Grants and
 * pack unlocks act on the skin directly and leave the selection alone. The array, the id map and
 * the groups by type point to skins that _skins owns.
 */
#include "skins/store/SkinStore.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "skins/config/SkinConfigsCatalog.h"

namespace game {

void SkinStore::Initialize(std::string_view catalogPath, IAdManager* adManager, IMoneyBank* moneyBank,
                           IRemoteConfig* remoteConfig, IIAPService* iapService, InfernoOfferService* infernoOffer) {
    _remoteConfig = remoteConfig;
    // Only content names the catalogue's types; naming them here keeps their registrations in the program.
    engine::ComponentRegistry::Link<SkinConfigsCatalog, SkinConfig>();
    const SkinConfigsCatalog* catalog = engine::Resources::Load<SkinConfigsCatalog>(catalogPath);
    if (!catalog)
        engine::Debug::LogError("Skin catalogue " + std::string(catalogPath) + " is missing; the store stays empty");
    else if (catalog->GetSkins().empty())
        engine::Debug::LogError("Skin catalogue " + std::string(catalogPath) + " is empty; the store stays empty");
    // Without a catalogue the loop below does nothing, but the buyer is still built.
    if (catalog) _configs = catalog->GetSkins();

    for (size_t i = 0; i < _configs.size(); ++i) {
        const SkinConfig* config = _configs[i];
        if (!config) {
            engine::Debug::LogError(engine::Format("Skin catalogue {0}: entry {1} is not a skin configuration",
                                                   std::string(catalogPath), int(i)));
            continue;
        }
        auto skin = std::make_unique<Skin>(*config);
        if (_allSkinsDict.contains(skin->Id())) {
            engine::Debug::LogError("Skin catalogue " + std::string(catalogPath) + " lists " + skin->Id() +
                                    " twice; the second is left out");
            continue;
        }
        // The raw pointers are taken before the move; they stay valid because the Skin itself
        // lives on the heap and does not move when _skins grows.
        _allSkinsDict.emplace(skin->Id(), skin.get());
        _allSkinsArray.push_back(skin.get());
        _skins.push_back(std::move(skin));
    }

    _skinBuyer = std::make_unique<SkinBuyer>(adManager, moneyBank, iapService, infernoOffer);
    _skinBuyer->onPurchasedEvent.Add([this](ISkin* skin) { Select(skin); });

    if (!_allSkinsArray.empty()) {
        // Set directly, so the default raises no OnNewSelectedEvent.
        _selectedSkin = _allSkinsArray.front();
        _selectedSkin->Setup(true, 0);
    }
    for (ISkin* skin : _allSkinsArray)
        _skinsByPurchaseType[skin->PurchaseType()].push_back(skin);
}

bool SkinStore::CanBuy(const ISkin* skin) const {
    return skin && !skin->IsBought();
}

void SkinStore::Buy(ISkin* skin, const std::string& sourceTag) {
    if (!CanBuy(skin) || !_skinBuyer) return;
    _skinBuyer->Buy(skin, sourceTag);
}

bool SkinStore::CanSelect(const ISkin* skin) const {
    return skin && skin->IsBought();
}

void SkinStore::Select(ISkin* skin) {
    if (!CanSelect(skin)) return;
    _selectedSkin = skin;
    // Raised even when the skin was already selected, so handlers must accept repeats.
    OnNewSelectedEvent.Invoke(skin);
}

void SkinStore::GetSkinForFree(ISkin* skin) {
    if (skin) skin->GetForFree();
}

ISkin* SkinStore::GetSkin(std::string_view id) const {
    auto it = _allSkinsDict.find(id);
    return it == _allSkinsDict.end() ? nullptr : it->second;
}

std::vector<ISkin*> SkinStore::GetAllSkinsByPurchaseType(PurchaseType type) const {
    std::vector<ISkin*> skins;
    for (ISkin* skin : _allSkinsArray)
        if (skin->PurchaseType() == type) skins.push_back(skin);
    return skins;
}

const std::vector<ISkin*>& SkinStore::GetSkinsByPurchaseType(PurchaseType type) const {
    // Static, so the returned reference stays valid for types that have no skins.
    static const std::vector<ISkin*> none;
    auto it = _skinsByPurchaseType.find(type);
    return it == _skinsByPurchaseType.end() ? none : it->second;
}

void SkinStore::Setup(std::string_view selectedId) {
    // An unknown id becomes null and an unowned skin is refused, so ownership must be restored
    // before this call; otherwise the current selection stays.
    Select(GetSkin(selectedId));
}

void SkinStore::UnlockSkinFromPack(std::string_view id) {
    ISkin* skin = GetSkin(id);
    if (skin && skin->PurchaseType() == PurchaseType::InAppPack) {
        skin->Buy();
        return;
    }
    const std::string type = skin ? engine::EnumName(skin->PurchaseType()) : std::string("unknown");
    engine::Debug::LogWarning(
        engine::Format("Unlock skin with id {0} failed. PurchaseType {1}", std::string(id), type));
}

void SkinStore::RemoveSkin(ISkin* skin) {
    if (!skin) return;
    // The selection moves before Remove, so removing Bike8 while selected announces Bike1 first,
    // and Bike8's own handlers then already find Bike1 selected.
    if (skin == _selectedSkin && !_allSkinsArray.empty()) {
        _selectedSkin = _allSkinsArray.front();
        OnNewSelectedEvent.Invoke(_selectedSkin);
    }
    skin->Remove();
}

}  // namespace game
