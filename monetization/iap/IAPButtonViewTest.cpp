/*
 * Checks the buy button against a store whose readiness the test controls. Make builds the button
 * and its marks by hand and fills the view's fields as content would; a world step then runs
 * Start, and BecomeReady is called before or after it to cover both paths.
 */
#include "monetization/iap/IAPButtonView.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "skins/testing/SkinTestRig.h"

using namespace game;

namespace {

// The test framework creates a new fixture for each test, so readyCalls starts at 0 every time.
struct IAPButtonViewTest : ::testing::Test {
    game::testing::SkinRig rig;
    engine::Button* button = nullptr;
    engine::GameObject* price = nullptr;
    engine::GameObject* waitPrice = nullptr;
    engine::GameObject* purchaseWait = nullptr;
    IAPButtonView* view = nullptr;
    int readyCalls = 0;

    // Sets up the waiting state: price and purchase mark hidden, waiting mark visible. Call it
    // before the first step, because Start reads the fields filled in here.
    void Make() {
        engine::GameObject* root = engine::GameObject::Create("Buy");
        button = root->AddComponent<engine::Button>();
        price = engine::GameObject::Create("Price");
        price->SetActive(false);
        waitPrice = engine::GameObject::Create("Wait");
        purchaseWait = engine::GameObject::Create("Purchasing");
        purchaseWait->SetActive(false);
        view = root->AddComponent<IAPButtonView>();
        // The context maps local names to the objects above, so a JSON value such as "wait"
        // resolves to waitPrice when the fields are read.
        engine::LoadContext context("iap button test");
        context.AddLocal("button", button);
        context.AddLocal("price", price);
        context.AddLocal("wait", waitPrice);
        context.AddLocal("purchasing", purchaseWait);
        const engine::SerializedType* type = engine::ComponentRegistry::Find<IAPButtonView>();
        context.ReadFields(*type, type->Cast(*view),
                           engine::Json{{"_buyButton", "button"},
                                        {"_price", "price"},
                                        {"_waitPrice", "wait"},
                                        {"_purchaseWaitObject", "purchasing"}});
        view->onIapServiceReady.AddListener([this] { ++readyCalls; });
    }
    // Both halves matter: a price shown next to a waiting mark that is still active does not pass.
    bool ShowsPrice() const { return price->IsActiveSelf() && !waitPrice->IsActiveSelf(); }
};

}  // namespace

TEST_F(IAPButtonViewTest, WaitsForTheStoreThenShowsThePriceAndTakesClicks) {
    Make();
    rig.world.Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(ShowsPrice());
    EXPECT_EQ(readyCalls, 0);

    // No step follows, so the view has to react within the OnReady call itself.
    rig.iap->BecomeReady();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(ShowsPrice());
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(IAPButtonViewTest, AReadyStoreShowsThePriceOnTheFirstFrame) {
    // Ready before the view exists, so Start must update the view directly instead of waiting for
    // the event.
    rig.iap->BecomeReady();
    Make();
    rig.world.Step();
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(ShowsPrice());
    EXPECT_EQ(readyCalls, 1);
}

TEST_F(IAPButtonViewTest, APressShowsThePurchaseWait) {
    rig.iap->BecomeReady();
    Make();
    rig.world.Step();
    // Called directly because this hand-built button has no click wired to the method.
    view->OnBuyBottonClicked();
    EXPECT_TRUE(purchaseWait->IsActiveSelf());
}

TEST_F(IAPButtonViewTest, AButtonGoneBeforeTheStoreIsReadyIsLeftAlone) {
    Make();
    rig.world.Step();
    engine::GameObject::Destroy(view->GetGameObject());
    // Lets the destruction finish, so OnDestroy has unsubscribed before the store becomes ready.
    // The price is a separate object and can still be inspected afterwards.
    rig.world.Step();
    rig.iap->BecomeReady();
    EXPECT_EQ(readyCalls, 0);
    EXPECT_FALSE(price->IsActiveSelf());
    EXPECT_TRUE(rig.world.Errors().empty());
}
