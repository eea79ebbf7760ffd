// Coins per checkpoint: banked at every new checkpoint, doubled once for VIP owners, and the "+N" label that shows
// the amount and flashes at each checkpoint.
#include "player/contact/CoinsCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/CheckpointRig.h"
#include "player/contact/CoinsCollectView.h"
#include "skins/currency/MoneyBank.h"
#include "skins/testing/SkinTestRig.h"

namespace game {
namespace {

// Must equal the `_coinsForCheckpoint` that Make writes.
constexpr int kCoins = 5;

/// One run: a level, the player with its collector and the label, the store and the bank.
class CoinsRun {
public:
    CoinsRun() {
        // Both services are registered before any collector exists, because its Start looks them
        // up only once.
        ServiceLocator::Current()->Register<IIAPService>(store);
        ServiceLocator::Current()->Register<IMoneyBank>(bank);
        rig.MakeLevel(3);
        rig.MakePlayer();
    }
    /// The collector on the player and its label, after their first frame.
    void Make(bool withLabel = true) {
        collector = TestComponents::Add<CoinsCollector>(
            *rig.player, R"({"_coinsForCheckpoint": 5, "_checkpointInteractor": 1})", {{1, rig.interactor}});
        // Subscribed before the first step, so the doubling done in Start is counted too.
        collector->onCoinsChanged.Add([this] { ++changes; });
        if (withLabel) {
            engine::GameObject* label = engine::GameObject::Create("Coins Label");
            text = label->AddComponent<engine::Text>();
            // Transparent and at the hidden position, the state that a finished flash returns to.
            text->SetColor({1, 1, 1, 0});
            text->GetRectTransform()->SetAnchoredPosition({CoinsCollectView::HIDDEN_X, 0});
            TestComponents::Add<CoinsCollectView>(*label, R"({"_checkpointInteractor": 1, "_coinsCollector": 2})",
                                                  {{1, rig.interactor}, {2, collector}});
        }
        rig.world.Step();
    }
    void Reported(const std::string& product) {
        // The collector reacts to the product named in the event; ownership itself is asked for
        // only at start.
        store.owned.insert(product);
        store.OnPurchaseProcess.Invoke(product);
    }

    // The services outlive the rig, whose shutdown destroys the components that hold them.
    testing::FakeIAPService store;
    SaveLoadService save;
    MoneyBank bank{save};
    testing::CheckpointRig rig;
    CoinsCollector* collector = nullptr;
    engine::Text* text = nullptr;
    int changes = 0;
};

// Inherits the run so that these tests can use its members directly, while the VIP test builds a
// new run for each row.
class CoinsCollectorTest : public ::testing::Test, public CoinsRun {};

TEST_F(CoinsCollectorTest, BanksTheCoinsAtEveryNewCheckpointWhateverItsNumber) {
    Make(false);
    const int start = bank.GetMoney();
    rig.Enter(2);  // the first one skipped
    EXPECT_EQ(bank.GetMoney(), start + kCoins);
    rig.Enter(3);
    rig.Enter(2);  // reached before: no new checkpoint
    EXPECT_EQ(bank.GetMoney(), start + 2 * kCoins);
    // Banking coins does not change the amount per checkpoint, so the event stays silent.
    EXPECT_EQ(changes, 0);
}

TEST(CoinsCollectorVip, VipDoublesTheCoinsOnceWhenOwnedAtStartOrBoughtDuringTheRun) {
    const struct {
        const char* what;
        bool ownedAtStart;
        std::vector<std::string> reportedAfterTheFirstCheckpoint;
        // `first` is banked at checkpoint 1, before the reports, and `second` at checkpoint 2,
        // after them: bought during the run, that makes 5 + 10 = 15. `changes` counts how often
        // the event was raised.
        int first, second, changes;
    } cases[] = {
        {"not owned", false, {}, kCoins, kCoins, 0},
        {"owned at start", true, {}, 2 * kCoins, 2 * kCoins, 1},
        {"bought during the run", false, {"vip_club"}, kCoins, 2 * kCoins, 1},
        {"bought, then restored", false, {"vip_club", "vip_club"}, kCoins, 2 * kCoins, 1},
        {"another product", false, {"no_ads"}, kCoins, kCoins, 0},
        {"owned at start and reported again", true, {"vip_club"}, 2 * kCoins, 2 * kCoins, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoinsRun run;
        // Has to come before Make, whose step runs the Start that asks for ownership.
        if (c.ownedAtStart) run.store.owned.insert(CoinsCollector::VIP_CLUB_ID);
        run.Make();
        const int start = run.bank.GetMoney();
        run.rig.Enter(1);
        EXPECT_EQ(run.bank.GetMoney(), start + c.first);
        for (const std::string& product : c.reportedAfterTheFirstCheckpoint)
            run.Reported(product);
        // No step lies between the report and this check, so the label must change within the
        // event itself.
        EXPECT_EQ(run.text->GetText(), "+" + std::to_string(c.second)) << "the label follows at once";
        run.rig.Enter(2);
        EXPECT_EQ(run.bank.GetMoney(), start + c.first + c.second);
        EXPECT_EQ(run.changes, c.changes);
    }
}

TEST_F(CoinsCollectorTest, TheLabelShowsTheAmountAndFlashesAtEachCheckpoint) {
    Make();
    EXPECT_EQ(text->GetText(), "+5");
    EXPECT_EQ(text->GetColor().a, 0);
    rig.Enter(1);
    // After 0.4 s the slide of 0.25 s is over and the fade is just complete.
    rig.world.StepSeconds(CoinsCollectView::FADE_IN_DURATION);
    EXPECT_NEAR(text->GetRectTransform()->GetAnchoredPosition().x, CoinsCollectView::SHOWN_X, 1e-3f);
    EXPECT_NEAR(text->GetColor().a, 1, 1e-3f);
    // Reaches 1.3 s, 0.1 s before the hold ends.
    rig.world.StepSeconds(CoinsCollectView::HOLD_DURATION - 0.1f);
    EXPECT_NEAR(text->GetColor().a, 1, 1e-3f) << "held";
    // Ends at 1.7 s, 0.05 s after the flash is over.
    rig.world.StepSeconds(0.1f + CoinsCollectView::MOVE_DURATION + 0.05f);
    EXPECT_NEAR(text->GetRectTransform()->GetAnchoredPosition().x, CoinsCollectView::HIDDEN_X, 1e-3f);
    EXPECT_NEAR(text->GetColor().a, 0, 1e-3f);
}

TEST_F(CoinsCollectorTest, ALabelWithoutAnInteractorIsLeftAlone) {
    Make(false);
    engine::GameObject* label = engine::GameObject::Create("Loose Label");
    engine::Text* loose = label->AddComponent<engine::Text>();
    loose->SetText("-");
    // Has a collector but no interactor, so Start returns before it writes the amount; otherwise
    // the text would be "+5".
    TestComponents::Add<CoinsCollectView>(*label, R"({"_coinsCollector": 1})", {{1, collector}});
    rig.world.Step();
    rig.Enter(1);
    // A label that followed the checkpoint would be held at x = -100 by now, so the 0 below shows
    // that it never moved.
    rig.world.StepSeconds(0.5f);
    EXPECT_EQ(loose->GetText(), "-");
    EXPECT_EQ(loose->GetRectTransform()->GetAnchoredPosition().x, 0);
}

}  // namespace
}  // namespace game
