/*
 * Keeps one store and its two save keys in step. The constructor subscribes first, then loads the
 * skin records, then the selected id, and grants owned in-app products last, so a grant made there
 * is saved through the handlers. The keys come from the lower-cased type name, such as
 * bike-skins-data for SkinType::Bike. Each save of skin data rewrites the full list from the
 * store's current state plus the unknown records kept by Load.
 */
#include "skins/store/SkinStoreInteractor.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"
#include "skins/store/ISkinStore.h"

namespace game {

namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SkinStoreInteractor::SkinStoreInteractor(ISkinStore& skinStore, SkinType skinType, IIAPService& iapService)
    : _skinStore(skinStore),
      _saveLoadService(ServiceLocator::GetService<SaveLoadService>()),
      _iapService(iapService),
      _skinsKey(Lower(engine::EnumName(skinType)) + SKINS_DATA_KEY),
      _selectedKey(SELECTED_SKIN_KEY + Lower(engine::EnumName(skinType))) {
    const std::vector<ISkin*>& skins = _skinStore.GetAllSkins();
    for (ISkin* skin : skins) {
        skin->onAdViewed.Add(_lifetime, [this] { SaveSkinsData(); });
        skin->onBoughtEvent.Add(_lifetime, [this] { SaveSkinsData(); });
    }
    _skinStore.OnNewSelectedEvent.Add(_lifetime, [this](ISkin*) { SaveSelected(); });

    // Read before Load, so it covers skins owned before the handlers above existed, not ones
    // restored from the save. Index 0 is the default and does not count.
    bool ownsMoreThanTheDefault = false;
    for (size_t i = 1; i < skins.size(); ++i)
        ownsMoreThanTheDefault = ownsMoreThanTheDefault || skins[i]->IsBought();

    Load();
    // Saving waits for Load: earlier it would overwrite the stored records before they were read.
    if (ownsMoreThanTheDefault) SaveSkinsData();

    if (_iapService.IsReady())
        CheckInAppSkins();
    else
        _iapService.OnReady.Add(_lifetime, [this] { CheckInAppSkins(); });
}

void SkinStoreInteractor::Load() {
    const std::string json = _saveLoadService.GetString(_skinsKey);
    if (!json.empty()) {
        try {
            for (const SkinSaveData& record : JsonHelper::ArrayFromJson<SkinSaveData>(json)) {
                if (ISkin* skin = _skinStore.GetSkin(record.id))
                    skin->Setup(record.isBought, record.viewedAds);
                else
                    _unknownRecords.push_back(record);
            }
        } catch (const std::exception& e) {
            _unknownRecords.clear();
            engine::Debug::LogError("Saved skins under " + _skinsKey + " cannot be read (" +
                                    engine::ExceptionTypeName(e) + ": " + e.what() +
                                    "); the skins keep their catalogue state");
        }
    }
    const std::string selectedId = _saveLoadService.GetString(_selectedKey);
    // Needs the records applied first, because the store refuses to select an unowned skin.
    if (!selectedId.empty()) _skinStore.Setup(selectedId);
}

void SkinStoreInteractor::SaveSkinsData() {
    std::vector<SkinSaveData> records;
    for (const ISkin* skin : _skinStore.GetAllSkins())
        records.push_back({skin->Id(), skin->IsBought(), skin->ViewedAds()});
    records.insert(records.end(), _unknownRecords.begin(), _unknownRecords.end());
    _saveLoadService.Set(_skinsKey, JsonHelper::ArrayToJson(records));
}

void SkinStoreInteractor::SaveSelected() {
    if (const ISkin* selected = _skinStore.GetSelectedSkin()) _saveLoadService.Set(_selectedKey, selected->Id());
}

void SkinStoreInteractor::CheckInAppSkins() {
    auto grantWhenOwned = [this](ISkin* skin) {
        // The IsBought test keeps a skin already owned from being granted and saved again.
        if (skin && _iapService.ProductIsBought(skin->ProductId()) && !skin->IsBought())
            _skinStore.GetSkinForFree(skin);
    };
    for (ISkin* skin : _skinStore.GetSkinsByPurchaseType(PurchaseType::InApp))
        grantWhenOwned(skin);
    const ISkin* selected = _skinStore.GetSelectedSkin();
    if (!selected) return;
    // The selected skin's type tells which store this is and so picks the pack skin; an empty
    // store has no selected skin and stops above.
    grantWhenOwned(_skinStore.GetSkin(selected->SkinType() == SkinType::Bike ? "Bike7" : "Player19"));
}

}  // namespace game
