// The level's coins: banked at pick-up, a random subset put in play, and the collected set as text.
#include "modes/coins/CoinManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "skins/currency/MoneyBank.h"

using namespace game;

namespace {

// Runs the manager against a real MoneyBank and SaveLoadService. The save service is registered
// first because the bank is built from it.
class CoinManagerTest : public ::testing::Test {
protected:
    CoinManagerTest() {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<SaveLoadService>(std::make_unique<SaveLoadService>());
        ServiceLocator::Current()->Register<IMoneyBank>(
            std::make_unique<MoneyBank>(ServiceLocator::GetService<SaveLoadService>()));
    }
    ~CoinManagerTest() override {
        // The world goes first, so that its components are shut down while the services they point
        // to still exist. Only then is the locator initialised again.
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    // `count` spawners whose coins start active or not, under a manager with `fields`.
    CoinManager* Make(int count, bool coinsActive, const std::string& fields) {
        // A test may call Make more than once. The lists are emptied so that they describe the
        // newest level; the earlier objects are not destroyed here.
        coins.clear();
        spawners.clear();
        std::string ids;
        for (int i = 0; i < count; ++i) {
            engine::GameObject* coinObject = engine::GameObject::Create("Coin " + std::to_string(i));
            engine::GameObject* model = engine::GameObject::Create("Model");
            model->GetTransform()->SetParent(coinObject->GetTransform(), false);
            // The 1 in the JSON is a local id, which the map beside it resolves to the model
            // object. The spawner's `_coin` is filled in the same way below.
            coins.push_back(TestComponents::Add<Coin>(*coinObject, R"({"_model": 1})", {{1, model}}));
            coinObject->SetActive(coinsActive);
            spawners.push_back(TestComponents::Add<CoinSpawner>(*engine::GameObject::Create("Spawner"),
                                                                R"({"_coin": 1})", {{1, coins.back()}}));
            // Builds the id list for `_coinSpawners`, such as "1,2,3" for three. The ids must
            // match those given to the context below, which also run from 1.
            ids += (i ? "," : "") + std::to_string(i + 1);
        }
        auto* manager = engine::GameObject::Create("Coins")->AddComponent<CoinManager>();
        engine::LoadContext context("coins");
        for (int i = 0; i < count; ++i)
            context.AddLocal(engine::Json(i + 1), spawners[size_t(i)]);
        const engine::SerializedType* type = engine::ComponentRegistry::Find<CoinManager>();
        // The fields are read before the world steps, because the manager's Start uses them on its
        // first frame.
        context.ReadFields(*type, type->Cast(*manager),
                           engine::ParseJson(R"({"_coinSpawners": [)" + ids + "], " + fields + "}"));
        world.Step();
        return manager;
    }
    // Counts by the coin object's own active flag, the one SetCoinActive changes, and not by the
    // model's.
    int Active() const {
        int active = 0;
        for (const Coin* coin : coins)
            active += coin->GetGameObject()->IsActiveSelf();
        return active;
    }
    static int Money() { return ServiceLocator::GetService<IMoneyBank>().GetMoney(); }

    engine::testing::TestWorld world;
    std::vector<Coin*> coins;
    std::vector<CoinSpawner*> spawners;
};

TEST_F(CoinManagerTest, EveryPickedUpCoinIsBankedAtOnce) {
    CoinManager* manager = Make(3, true, R"("_coinsForOneCoin": 2)");
    // The balance is compared with its value before the pick-ups, so the test does not depend on
    // what the bank starts with.
    const int before = Money();
    coins[0]->Get();
    coins[2]->Get();
    // Two of the three coins are picked up at 2 each: 2 * 2 = 4.
    EXPECT_EQ(Money(), before + 4);
    EXPECT_EQ(manager->CollectedCoins(), 4);
}

TEST_F(CoinManagerTest, RandomCoinsPutOnlyTheirCountInPlayAndMoreThanTheSpawnersIsClampedAndLoggedOnce) {
    const struct {
        int asked, inPlay;
        // Below, at and above the limits: 3 of 5 are put in play, 0 puts none, and 9 is cut to the
        // 5 spawners with one warning.
        bool logged;
    } cases[] = {{3, 3, false}, {0, 0, false}, {9, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Without this, a warning logged by an earlier case would be counted in a later one.
        world.ClearLog();
        CoinManager* manager =
            Make(5, false,
                 R"("_randomCoins": true, "_coinsForOneCoin": 1, "_randomCoinsCount": )" + std::to_string(c.asked));
        EXPECT_EQ(Active(), c.inPlay);
        EXPECT_EQ(world.LogCount(CoinManager::TOO_MANY_RANDOM_COINS), c.logged ? 1 : 0);
        // Only the coins in play bank.
        for (Coin* coin : coins)
            coin->Get();
        // Each coin is worth 1 here, so the total equals the number of coins in play. The others
        // were given no handler and add nothing.
        EXPECT_EQ(manager->CollectedCoins(), c.inPlay);
    }
}

TEST_F(CoinManagerTest, TheCollectedSetRoundTripsThroughItsTextAndBadTextChangesNothing) {
    CoinManager* first = Make(10, true, R"("_coinsForOneCoin": 1)");
    // The models are hidden directly, without Get, because the collected state is read from the
    // model alone. Coins 0 and 9 lie in different bytes of the mask.
    coins[0]->Model()->SetActive(false);
    coins[9]->Model()->SetActive(false);
    const std::string saved = first->GenerateSaveData();
    EXPECT_EQ(saved, "AQI=");  // bit 0 of byte 0, bit 1 of byte 1

    // A new level with every coin visible, so whatever is found collected later can only have come
    // from the text.
    CoinManager* second = Make(10, true, R"("_coinsForOneCoin": 1)");
    // The spaces and the exclamation mark are not in the Base64 alphabet, so decoding fails and no
    // coin may be hidden.
    second->Setup("not base64 !");
    for (const CoinSpawner* spawner : spawners)
        EXPECT_FALSE(spawner->CoinIsCollected());
    second->Setup(saved);
    std::vector<int> collected;
    for (int i = 0; i < 10; ++i)
        if (spawners[size_t(i)]->CoinIsCollected()) collected.push_back(i);
    EXPECT_EQ(collected, (std::vector<int>{0, 9}));
}

}  // namespace
