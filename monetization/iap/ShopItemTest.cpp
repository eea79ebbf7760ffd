// A shop entry over a scripted store: ad removal bundled in a pack, consumables that stay on sale, silent grants
// while the entry is hidden, and failures that only clear the wait mark.
#include "monetization/iap/ShopItem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/IGameService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "monetization/iap/IIAPService.h"

using namespace game;

namespace {

// A store that is ready from the start, so Awake fills the view and binds the button without
// waiting for OnReady. StartPurchase only records the id; each test plays the store's answer
// itself by invoking OnPurchaseProcess or OnPurchaseFailed.
struct ScriptedStore : IIAPService, IGameService {
    std::map<std::string, IAPProductType> types;
    std::vector<std::string> started;
    void Initialize() override { onInitialized.Invoke(); }
    bool IsReady() const override { return true; }
    void StartPurchase(const std::string& productId) override { started.push_back(productId); }
    // An id missing from types counts as a consumable, so skip_5 needs no setup while no_ads has
    // to be listed to be marked sold.
    IAPProductType ProductType(const std::string& productId) const override {
        auto it = types.find(productId);
        return it == types.end() ? IAPProductType::Consumable : it->second;
    }
    bool ProductIsBought(const std::string&) const override { return false; }
    bool HasDependency(const std::string&, const std::string&) const override { return false; }
    std::string GetPrice(const std::string& productId) const override { return "$" + productId; }
    std::string GetDiscountedPrice(const std::string&, float) const override { return {}; }
    void RestorePurchases() override {}
};

struct Entry {
    engine::GameObject* root = nullptr;
    engine::GameObject* sold = nullptr;
    engine::GameObject* wait = nullptr;
    ShopItem* item = nullptr;
};

class ShopItemTest : public ::testing::Test {
protected:
    // The store must be registered before Make adds a ShopItem, because Awake looks for it once
    // and subscribes to nothing when it is missing.
    ShopItemTest() {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IIAPService>(store);
        store.types["no_ads"] = IAPProductType::NonConsumable;
    }
    ~ShopItemTest() override {
        // The store is declared after the world and so is destroyed before it. Shutting the world
        // down here lets the entries unsubscribe in OnDestroy while the store still exists.
        world.Shutdown();
        ServiceLocator::Initialize();
    }
    Entry Make(const std::string& productId) {
        Entry entry;
        entry.root = engine::GameObject::Create("Entry " + productId);
        entry.sold = engine::GameObject::Create("Sold");
        entry.sold->SetActive(false);
        entry.wait = engine::GameObject::Create("Wait");
        entry.wait->SetActive(false);
        auto* button = entry.root->AddComponent<engine::Button>();
        // The numbers in the JSON are keys into the table below it: 1 is the button, 2 the sold
        // mark, 3 the wait mark. _price and _waitPrice are left unset, so UpdateView also runs
        // through its null checks.
        entry.item = TestComponents::Add<ShopItem>(
            *entry.root, R"({"_productId": ")" + productId + R"(", "_button": 1, "_soldObject": 2,
                                                              "_purchaseWaitObject": 3})",
            {{1, button}, {2, entry.sold}, {3, entry.wait}});
        return entry;
    }

    engine::testing::TestWorld world;
    ScriptedStore store;
};

}  // namespace

TEST_F(ShopItemTest, ATapStartsThePurchaseAndAFailureOnlyClearsTheWaitMark) {
    Entry entry = Make("skip_5");
    int purchased = 0;
    entry.item->onItemPurchased.Add([&] { ++purchased; });
    entry.root->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(store.started, (std::vector<std::string>{"skip_5"}));
    EXPECT_TRUE(entry.wait->IsActiveSelf());
    // This failure reaches the entry too, but "other" is not skip_5, so the wait mark has to stay
    // up.
    store.OnPurchaseFailed.Invoke("other", "UserCancelled");
    EXPECT_TRUE(entry.wait->IsActiveSelf()) << "another product's failure";
    store.OnPurchaseFailed.Invoke("skip_5", "UserCancelled");
    EXPECT_FALSE(entry.wait->IsActiveSelf());
    EXPECT_FALSE(entry.sold->IsActiveSelf());
    EXPECT_EQ(purchased, 0);
}

TEST_F(ShopItemTest, AConsumableStaysOnSaleAndReportsEveryPurchase) {
    Entry entry = Make("skip_5");
    int purchased = 0;
    entry.item->onItemPurchased.Add([&] { ++purchased; });
    // The second round shows that the first purchase left the button bound: two taps give two
    // started ids and two reports.
    for (int i = 0; i < 2; ++i) {
        entry.root->GetComponent<engine::Button>()->onClick.Invoke();
        store.OnPurchaseProcess.Invoke("skip_5");
        EXPECT_FALSE(entry.wait->IsActiveSelf());
    }
    EXPECT_EQ(store.started.size(), 2u);
    EXPECT_EQ(purchased, 2);
    EXPECT_FALSE(entry.sold->IsActiveSelf());
}

TEST_F(ShopItemTest, TheNoAdsEntryIsMarkedSoldByThePackOnly) {
    // The purchased field is the expected number of onItemPurchased calls. A bought pack_1 marks
    // the entry but reports 0, because GiveValue returns early; no_ads_other matches neither id
    // and changes nothing; no_ads takes the full path and reports 1.
    struct Case {
        const char* bought;
        bool sold;
        int purchased;
    };
    for (const Case& c : {Case{"pack_1", true, 0}, Case{"no_ads_other", false, 0}, Case{"no_ads", true, 1}}) {
        SCOPED_TRACE(c.bought);
        Entry entry = Make("no_ads");
        int purchased = 0;
        entry.item->onItemPurchased.Add([&] { ++purchased; });
        store.OnPurchaseProcess.Invoke(c.bought);
        EXPECT_EQ(entry.sold->IsActiveSelf(), c.sold);
        EXPECT_EQ(purchased, c.purchased);
        // All cases share one store. An entry left alive would answer the next case as well, and
        // its listener would then write to a purchased counter whose loop pass has ended.
        engine::GameObject::DestroyImmediate(entry.root);
    }
}

TEST_F(ShopItemTest, APurchaseWhileTheEntryIsHiddenStillMarksAndReports) {
    Entry entry = Make("no_ads");
    int purchased = 0;
    entry.item->onItemPurchased.Add([&] { ++purchased; });
    // Hiding the entry does not unsubscribe it, since only OnDestroy does that. The sold mark is a
    // separate object that Make never parents to the root, so it can be checked while the root is
    // inactive.
    entry.root->SetActive(false);
    store.OnPurchaseProcess.Invoke("no_ads");
    EXPECT_TRUE(entry.sold->IsActiveSelf());
    EXPECT_EQ(purchased, 1);
}
