/*
 * Builds a row per skin under each store's list in Start and keeps the row texts current.
 * Purchases and ad views of a skin rewrite its own label through a captured handler, while a new
 * selection rewrites the rows of both lists through Refresh. Describe makes the text in either
 * case, so a row reads the same whichever path wrote it.
 */
#include "skins/dev/ShopTestPanel.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ui/DevListRows.h"
#include "skins/currency/IMoneyBank.h"
#include "skins/store/ISkinStore.h"
#include "skins/store/SkinManager.h"

namespace game {

FW_REGISTER_COMPONENT(ShopTestPanel, FW_FIELD(_coinsToAdd), FW_FIELD(_rowHeight), FW_FIELD(_fontSize),
                      FW_FIELD(_bikeList), FW_FIELD(_playerList), FW_METHOD(AddCoins))

namespace {

constexpr float kButtonsWidth = 340;  // the Buy and Select buttons at the right end of a row

}  // namespace

void ShopTestPanel::AddCoins() {
    ServiceLocator::GetService<IMoneyBank>().AddMoney(_coinsToAdd);
}

std::string ShopTestPanel::Describe(const ISkin& skin, const ISkinStore& store) {
    std::string text = skin.Id() + "  " + skin.Name() + "  " + engine::EnumName(skin.PurchaseType());
    if (skin.PurchaseType() == PurchaseType::Coin) text += " " + std::to_string(skin.Price()) + "<sprite name=coin>";
    // For an ad skin the price is the number of ads to watch, so one view out of three reads "1/3
    // ads".
    if (skin.PurchaseType() == PurchaseType::Ad)
        text += " " + std::to_string(skin.ViewedAds()) + "/" + std::to_string(skin.Price()) + " ads";
    // Selection is tested before ownership, otherwise a skin that is both would read as owned.
    if (store.GetSelectedSkin() == &skin)
        text += "  <color=#7CFC00>selected</color>";
    else if (skin.IsBought())
        text += "  <color=#FFD700>owned</color>";
    else
        text += "  <color=#B0B0B0>not owned</color>";
    return text;
}

void ShopTestPanel::Start() {
    SkinManager& skins = ServiceLocator::GetService<SkinManager>();
    BuildRows(skins.BikeStore, _bikeList.Get());
    BuildRows(skins.PlayerStore, _playerList.Get());
}

void ShopTestPanel::BuildRows(ISkinStore& store, engine::RectTransform* list) {
    // A list left unwired gets no rows and no subscriptions; the other store's list is still
    // built.
    if (!list) return;
    const std::vector<ISkin*>& all = store.GetAllSkins();
    // The height is set to fit the rows exactly and the width is kept: six skins at the default
    // height of 56 give 336.
    list->SetSizeDelta({list->GetSizeDelta().x, _rowHeight * float(all.size())});
    for (size_t i = 0; i < all.size(); ++i) {
        ISkin* skin = all[i];
        // The row takes the skin's id as its name, and Refresh finds it again by that name.
        engine::RectTransform* row = devlist::Row(skin->Id(), list, i, _rowHeight);
        engine::Text* label =
            devlist::Label(row, Describe(*skin, store), _fontSize, engine::TextAnchor::MiddleLeft, kButtonsWidth);
        engine::Button* buy =
            devlist::Button("Buy", row, -172, 150, "Buy", _fontSize, engine::Color(0.2f, 0.6f, 0.3f, 1));
        engine::Button* select =
            devlist::Button("Select", row, -8, 150, "Select", _fontSize, engine::Color(0.25f, 0.45f, 0.8f, 1));
        // The stores live as long as the skin manager; the rows go with the panel.
        ISkinStore* owner = &store;
        buy->onClick.Add(this, [owner, skin] { owner->Buy(skin, SOURCE_TAG); });
        select->onClick.Add(this, [owner, skin] { owner->Select(skin); });
        // The skin's events can fire after the label is destroyed, so the handler holds a
        // reference it checks each time.
        engine::Ref<engine::Text> labelRef(label);
        auto refresh = [labelRef, owner, skin] {
            if (engine::Text* text = labelRef.Get()) text->SetText(Describe(*skin, *owner));
        };
        skin->onBoughtEvent.Add(this, refresh);
        skin->onAdViewed.Add(this, refresh);
    }
    // A selection changes two rows, the one that gains it and the one that loses it, so a single
    // row's handler would not do.
    store.OnNewSelectedEvent.Add(this, [this](ISkin*) { Refresh(); });
}

void ShopTestPanel::Refresh() {
    SkinManager& skins = ServiceLocator::GetService<SkinManager>();
    for (auto [store, list] : {std::pair<ISkinStore*, engine::RectTransform*>{&skins.BikeStore, _bikeList.Get()},
                               {&skins.PlayerStore, _playerList.Get()}}) {
        if (!list) continue;
        for (ISkin* skin : store->GetAllSkins())
            if (engine::Transform* row = list->Find(skin->Id()))
                if (engine::Transform* label = row->Find("Label"))
                    if (auto* text = label->GetGameObject()->GetComponent<engine::Text>())
                        text->SetText(Describe(*skin, *store));
    }
}

}  // namespace game
