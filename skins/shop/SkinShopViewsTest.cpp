/*
 * Drives the shop's tiles, lists, badges and button reports through the rig's stores and services.
 * A test either opens single tiles with Open, which pairs each tile with its own SkinViewModel, or
 * builds a whole list from a template with MakeList. It then changes the store, the purchases, the
 * offer or the subscription behind them and reads the tile's parts back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "skins/shop/SkinShopEventComponent.h"
#include "skins/shop/SkinSubscriptionBadgePresenter.h"
#include "skins/shop/SkinViewModel.h"
#include "skins/shop/SkinViewModelManager.h"
#include "skins/testing/SkinShopRig.h"

using namespace game;
using game::testing::TileParts;

namespace {

struct SkinShopViewsTest : ::testing::Test {
    game::testing::SkinShopRig rig;
    // A deque keeps references to its elements valid across push_back, where a vector may move
    // them.
    std::deque<TileParts> tiles;  // tests hold references to earlier tiles while opening more
    std::vector<std::unique_ptr<SkinViewModel>> models;

    ~SkinShopViewsTest() override {
        // This body runs before any member is destroyed, so the models, which were given the
        // tiles' views by reference, are dropped by hand before the world shuts down.
        models.clear();
        rig.world.Shutdown();  // the lists go before the stores they follow
    }

    /// A tile and its view model for one skin, initialised as an open list does.
    TileParts& Open(ISkinStore& store, const std::string& id) {
        // The tile is stored first, because the model is given the view of the stored one. Both
        // containers grow together, so their last elements belong to each other.
        tiles.push_back(game::testing::SkinShopRig::MakeTile(id));
        models.push_back(std::make_unique<SkinViewModel>(*store.GetSkin(id), *tiles.back().view, store, *rig.iap,
                                                         *rig.offer, *rig.subscription));
        models.back()->Initialize();
        return tiles.back();
    }
    // The model of the tile opened last.
    SkinViewModel& Model() { return *models.back(); }

    /// A shop list of one store over a tile template, created and enabled as when the shop opens.
    SkinViewModelManager* MakeList(SkinType type) {
        prefab = game::testing::SkinShopRig::MakeTile("Tile Template");
        engine::GameObject* list = engine::GameObject::Create("List");
        // Inactive until its fields are read, so that the list is first enabled with its template
        // and skin type in place.
        list->SetActive(false);
        auto* manager = list->AddComponent<SkinViewModelManager>();
        engine::LoadContext context("shop test list");
        context.AddLocal("tile", prefab.view);
        const engine::SerializedType* t = engine::ComponentRegistry::Find<SkinViewModelManager>();
        context.ReadFields(*t, t->Cast(*manager),
                           engine::Json{{"_viewPrefab", "tile"}, {"_skinType", std::string(engine::EnumName(type))}});
        list->SetActive(true);
        return manager;
    }
    // Null when the list has no tile of that id; a hidden tile is still found.
    static engine::GameObject* Tile(SkinViewModelManager* list, const std::string& id) {
        engine::Transform* tile = list->GetTransform()->Find(id);
        return tile ? tile->GetGameObject() : nullptr;
    }
    TileParts prefab;
};

}  // namespace

TEST_F(SkinShopViewsTest, AListMakesOneTileNamedAfterEachSkinInReverseCatalogueOrder) {
    SkinViewModelManager* list = MakeList(SkinType::Bike);
    std::vector<std::string> names;
    for (engine::Transform* child : list->GetTransform()->GetChildren())
        names.push_back(child->GetGameObject()->GetName());
    // The template is not among the children: the six names are the bikes alone, from the last to
    // the first.
    EXPECT_EQ(names, (std::vector<std::string>{"Bike9", "Bike8", "Bike7", "Bike3", "Bike2", "Bike1"}));
    EXPECT_EQ(list->ViewModels().size(), 6u);
    EXPECT_TRUE(Tile(list, "Bike1")->GetComponent<SkinView>()->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(rig.world.Errors().empty());
}

TEST_F(SkinShopViewsTest, AnUnownedSkinThatIsNotSoldShowsOnlyOnceGranted) {
    SkinViewModelManager* list = MakeList(SkinType::Player);
    ISkin* gift = rig.Riders().GetSkin("Player5");
    EXPECT_FALSE(Tile(list, "Player5")->IsActiveSelf());
    EXPECT_TRUE(Tile(list, "Player1")->IsActiveSelf()) << "the owned default skin";

    // The list is not reopened between the grant and the check, so the tile has to react to the
    // store itself.
    rig.Riders().GetSkinForFree(gift);
    EXPECT_TRUE(Tile(list, "Player5")->IsActiveSelf()) << "at once while the shop is open";

    // Granted while the shop is closed: shown the next time it opens.
    rig.Riders().RemoveSkin(gift);
    // Switching the list off and on stands for closing and reopening the shop; the skin was taken
    // back, so its tile is hidden again.
    list->GetGameObject()->SetActive(false);
    list->GetGameObject()->SetActive(true);
    EXPECT_FALSE(Tile(list, "Player5")->IsActiveSelf());
    list->GetGameObject()->SetActive(false);
    rig.Riders().GetSkinForFree(gift);
    // A closed list does not react to the grant; the tile catches up when the list is enabled.
    EXPECT_FALSE(Tile(list, "Player5")->IsActiveSelf());
    list->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Tile(list, "Player5")->IsActiveSelf());
}

TEST_F(SkinShopViewsTest, CoinAndAdTilesShowThePriceAndTheAdProgress) {
    TileParts& coin = Open(rig.Bikes(), "Bike2");
    EXPECT_EQ(coin.Price(), "100");
    EXPECT_TRUE(coin.shading->IsActiveSelf());

    TileParts& ad = Open(rig.Bikes(), "Bike3");
    // The text reads views so far over views needed, and one more view turns it into 1/3 without
    // reopening the tile.
    EXPECT_EQ(ad.Price(), "0/3");
    rig.Bikes().GetSkin("Bike3")->IncreaseViewedAds();
    EXPECT_EQ(ad.Price(), "1/3");
    // An ad skin is not sold through the platform store, so both the store button and its
    // component stay off.
    EXPECT_FALSE(ad.inAppBuyButton->IsActiveSelf());
    EXPECT_FALSE(ad.iap->IsEnabled());
}

TEST_F(SkinShopViewsTest, StoreTilesShowTheirPriceOnceTheStoreIsReady) {
    rig.iap->prices = {{"bike_gold", "$4.99"}};
    TileParts& gold = Open(rig.Bikes(), "Bike8");
    EXPECT_TRUE(gold.inAppBuyButton->IsActiveSelf());
    EXPECT_TRUE(gold.iap->IsEnabled());
    // The price is already known to the rig but stays blank until the store reports ready.
    EXPECT_EQ(gold.inAppPrice->GetText(), "");
    rig.world.Step();
    EXPECT_FALSE(gold.button->IsInteractable()) << "not clickable before the store";

    rig.iap->BecomeReady();
    EXPECT_EQ(gold.Price(), "$4.99") << "without reopening";
    EXPECT_TRUE(gold.button->IsInteractable());
}

TEST_F(SkinShopViewsTest, AListWaitsForTheStoreOnceHoweverOftenItIsOpened) {
    // Other listeners may already be on the event, so the test compares counts with this baseline.
    const size_t before = rig.iap->OnReady.Count();
    SkinViewModelManager* list = MakeList(SkinType::Bike);
    // With the opening in MakeList the list is enabled four times; if closing left its listeners
    // behind, the count would grow by 12 instead of 3.
    for (int i = 0; i < 3; ++i) {
        list->GetGameObject()->SetActive(false);
        list->GetGameObject()->SetActive(true);
    }
    // Bike7 (pack, offer off), Bike8 and Bike9 wait; a closed list waits for nothing.
    EXPECT_EQ(rig.iap->OnReady.Count() - before, 3u);
    list->GetGameObject()->SetActive(false);
    EXPECT_EQ(rig.iap->OnReady.Count(), before);
}

TEST_F(SkinShopViewsTest, APackTileReadsBuyWhileTheOfferRunsAndThePriceAfter) {
    rig.iap->prices = {{"bike_pack", "$9.99"}};
    rig.iap->BecomeReady();
    // The store is ready and knows the price, so only the running offer can make the tile read the
    // buy text.
    rig.offer->active = true;
    TileParts& pack = Open(rig.Bikes(), "Bike7");
    EXPECT_EQ(pack.Price(), engine::Localization::Get(SkinViewModel::BUY_KEY));

    rig.offer->active = false;
    // Setting the flag raises no event, so the model is disposed and initialised again to read the
    // offer anew.
    Model().Dispose();
    Model().Initialize();
    EXPECT_EQ(pack.Price(), "$9.99");
}

TEST_F(SkinShopViewsTest, TheVipBadgeTellsWhenTheSubscriptionGrantsTheSkin) {
    using Badge = SkinSubscriptionBadgePresenter;
    struct Case {
        const char* id;
        int days;
        bool owned;
        std::string shown;  // empty: hidden
    };
    // 14 days still gives the number and 15 reads as soon, which pins the boundary between the two
    // texts. Bike7 at -1 shows no badge, and neither does Bike1, because it is owned although it
    // has 3 days.
    const Case cases[] = {
        {"Bike2", 3, false, engine::Localization::Get(Badge::FREE_IN_DAYS_KEY, 3)},
        {"Bike3", 14, false, engine::Localization::Get(Badge::FREE_IN_DAYS_KEY, 14)},
        {"Bike8", 15, false, engine::Localization::Get(Badge::FREE_SOON_KEY)},
        {"Bike9", 20, false, engine::Localization::Get(Badge::FREE_SOON_KEY)},
        {"Bike7", -1, false, ""},
        {"Bike1", 3, true, ""},
    };
    for (const Case& c : cases) {
        // Set before the tile opens, since the badge is checked right after opening with no
        // schedule update in between.
        rig.subscription->days[c.id] = c.days;
        if (c.owned) {
            ASSERT_TRUE(rig.Bikes().GetSkin(c.id)->IsBought());
        }
        TileParts& tile = Open(rig.Bikes(), c.id);
        EXPECT_EQ(tile.badge->IsActiveSelf(), !c.shown.empty()) << c.id;
        if (!c.shown.empty()) {
            EXPECT_EQ(tile.badgeText->GetText(), c.shown) << c.id;
        }
    }

    // The schedule moves: every open tile follows.
    TileParts& soon = tiles[3];
    rig.subscription->days["Bike9"] = 2;
    rig.subscription->onSkinScheduleUpdated.Invoke();
    EXPECT_EQ(soon.badgeText->GetText(), engine::Localization::Get(Badge::FREE_IN_DAYS_KEY, 2));
    rig.Bikes().GetSkinForFree(rig.Bikes().GetSkin("Bike9"));
    EXPECT_FALSE(soon.badge->IsActiveSelf()) << "owned now";
}

TEST_F(SkinShopViewsTest, BuyingFromATileMakesItsNextClickASelection) {
    // Exactly the price of Bike2, so the purchase brings the balance to 0.
    rig.bank->AddMoney(100);
    TileParts& tile = Open(rig.Bikes(), "Bike2");
    EXPECT_FALSE(tile.outline->IsActiveSelf());

    tile.button->Press();
    EXPECT_TRUE(rig.Bikes().GetSkin("Bike2")->IsBought());
    EXPECT_EQ(rig.bank->GetMoney(), 0);
    EXPECT_FALSE(tile.buyButton->IsActiveSelf());
    EXPECT_FALSE(tile.shading->IsActiveSelf());
    EXPECT_TRUE(tile.outline->IsActiveSelf()) << "a coin purchase selects the skin";

    // Selecting another skin takes the outline away, so the next click has something to change.
    rig.Bikes().Select(rig.Bikes().GetSkin("Bike1"));
    EXPECT_FALSE(tile.outline->IsActiveSelf());
    // The balance could pay for Bike2 again; if the click still bought, it would fall back to 0.
    rig.bank->AddMoney(100);
    tile.button->Press();
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike2");
    EXPECT_TRUE(tile.outline->IsActiveSelf());
    EXPECT_EQ(rig.bank->GetMoney(), 100) << "selected, not bought again";
    // One entry for two clicks: only the purchase counts as an unlock.
    EXPECT_EQ(game::testing::SkinRig::Unlocks(), std::vector<std::string>{"currency"});
}

TEST_F(SkinShopViewsTest, ARevokedSkinsTileBuysAgainAndADisposedTileDoesNothing) {
    ISkin* skin = rig.Bikes().GetSkin("Bike8");
    // Owned when the tile opens, so the click starts out as a selection and has to turn into a
    // purchase once the skin is removed.
    rig.Bikes().GetSkinForFree(skin);
    rig.iap->BecomeReady();
    TileParts& tile = Open(rig.Bikes(), "Bike8");
    rig.Bikes().RemoveSkin(skin);  // the subscription ended

    tile.button->Press();
    EXPECT_EQ(rig.iap->purchases, std::vector<std::string>{"bike_gold"}) << "the click buys";

    Model().Dispose();
    tile.button->Press();
    // Still the one purchase from before Dispose: the second press added none.
    EXPECT_EQ(rig.iap->purchases.size(), 1u) << "nothing stays bound";
    EXPECT_EQ(rig.Bikes().GetSelectedSkin()->Id(), "Bike1");
}

TEST_F(SkinShopViewsTest, TheOutlineFollowsTheStoresSelection) {
    TileParts& first = Open(rig.Bikes(), "Bike1");
    // Granting a skin does not select it, so Bike1 keeps the outline until Select is called.
    rig.Bikes().GetSkinForFree(rig.Bikes().GetSkin("Bike2"));
    TileParts& second = Open(rig.Bikes(), "Bike2");
    EXPECT_TRUE(first.outline->IsActiveSelf());
    EXPECT_FALSE(second.outline->IsActiveSelf());
    rig.Bikes().Select(rig.Bikes().GetSkin("Bike2"));
    EXPECT_FALSE(first.outline->IsActiveSelf());
    EXPECT_TRUE(second.outline->IsActiveSelf());
}

TEST_F(SkinShopViewsTest, ShopButtonsReportTheirOwnNameWhenPressed) {
    engine::GameObject* host = engine::GameObject::Create("Shop");
    auto* events = host->AddComponent<SkinShopEventComponent>();
    auto* button = engine::GameObject::Create("Open")->AddComponent<engine::Button>();
    std::string error;
    // The call is bound by method name, as content does it, so SendEvent has to be registered with
    // the component; a failed binding leaves its reason in error.
    ASSERT_TRUE(
        button->onClick.AddPersistentCall(events, "SendEvent", engine::CallArgument::Of(std::string("open")), error))
        << error;
    button->Press();
    std::vector<std::string> types;
    // Other events may have been recorded too, so only the shop button's event and its type
    // parameter are collected.
    for (const auto& [name, params] : sdk::FirebaseAnalytics::Recorded())
        if (name == "skin_shop_button")
            for (const auto& p : params)
                if (p.name == "button_type") types.push_back(std::get<std::string>(p.value));
    EXPECT_EQ(types, std::vector<std::string>{"open"});
}
