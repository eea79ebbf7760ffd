// The blocking overlay follows the connection: hidden while connected, shown while not, at once when it comes late.
#include "framework/ui/NoInternetBlocker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "sdk/net/FixedConnectivityProber.h"

using namespace game;

namespace {

// A checker on a network switch, registered as the start-up does; frames of 0.5 s.
class NoInternetBlockerTest : public ::testing::Test {
protected:
    // The default member initialisers have already run here, so the checker can be given a live
    // update context.
    NoInternetBlockerTest() {
        ServiceLocator::Initialize();
        auto fixed = std::make_unique<sdk::FixedConnectivityProber>(true);
        // Taken before the move: the checker owns the prober from then on, and the tests still
        // need a way to switch the network.
        network = fixed.get();
        auto owned = std::make_unique<InternetConnectionChecker>(*context, std::move(fixed),
                                                                 std::vector<std::string>{"https://probe.invalid"});
        checker = owned.get();
        ServiceLocator::Current()->Register<InternetConnectionChecker>(std::move(owned));
        checker->Initialize();
    }
    // A destructor's body runs before the members go, so the locator is initialised anew while the
    // world still exists.
    ~NoInternetBlockerTest() override { ServiceLocator::Initialize(); }

    // Must stay above `context`: members are initialised in declaration order, and that
    // initialiser creates a game object.
    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.5)};
    UpdateContext* context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
    sdk::FixedConnectivityProber* network = nullptr;
    InternetConnectionChecker* checker = nullptr;
};

}  // namespace

TEST_F(NoInternetBlockerTest, HidesOnItsFirstFrameThenShowsWhileTheConnectionIsLost) {
    engine::GameObject* overlay = NoInternetBlocker::Instance()->GetGameObject();
    // Instance() has made the object, but its Start has not run yet, so it is still active. The
    // step below runs Start, which hides it because the network is online.
    EXPECT_TRUE(overlay->IsActiveSelf());
    world.Step();
    EXPECT_FALSE(overlay->IsActiveSelf());

    network->SetOnline(false);
    // 120.5 s is 241 frames of 0.5 s; the checker has to report the loss within them. The return
    // further down gets 7 frames.
    world.StepSeconds(120.5);
    EXPECT_FALSE(checker->IsConnected());
    EXPECT_TRUE(overlay->IsActiveSelf());

    network->SetOnline(true);
    world.StepSeconds(3.5);
    EXPECT_TRUE(checker->IsConnected());
    EXPECT_FALSE(overlay->IsActiveSelf());

    // Kept across scene loads like every singleton.
    EXPECT_EQ(overlay->GetScene(), &engine::SceneManager::GetPersistentScene());
}

TEST_F(NoInternetBlockerTest, ABlockerThatComesWhileAlreadyOfflineShowsAtOnce) {
    network->SetOnline(false);
    // The loss is noticed before a blocker exists, so that change can't reach it. What it shows
    // comes from the state Start reads.
    world.StepSeconds(120.5);
    ASSERT_FALSE(checker->IsConnected());

    engine::GameObject* overlay = NoInternetBlocker::Instance()->GetGameObject();
    world.Step();
    EXPECT_TRUE(overlay->IsActiveSelf());
    network->SetOnline(true);
    // Hiding again shows that a blocker which started offline is subscribed too.
    world.StepSeconds(3.5);
    EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(NoInternetBlockerTest, ABareBlockerBuildsTheStandardOverlayThatTakesEveryPointer) {
    // No frame is stepped before the checks: the overlay has to be complete as soon as Instance()
    // returns, which holds because it is built on awake and not in Start.
    engine::GameObject* overlay = NoInternetBlocker::Instance()->GetGameObject();
    auto* canvas = overlay->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsOverlay());
    engine::Transform* panel = overlay->GetTransform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* dim = panel->GetGameObject()->GetComponent<engine::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->GetRaycastTarget());
    engine::Transform* title = overlay->GetTransform()->Find("Panel/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetGameObject()->GetComponent<engine::Text>()->GetText(), "No internet connection");
    EXPECT_TRUE(world.Errors().empty());
}
