// The probe loop against a server on this machine: its timeline, the order of the addresses, the change event.
#include "framework/connectivity/InternetConnectionChecker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "framework/ui/NoInternetBlocker.h"
#include "sdk/net/HttpConnectivityProber.h"
#include "sdk/net/LocalHttpServer.h"

using namespace game;
using namespace std::chrono_literals;

namespace {

// A checker probing three addresses of a local server ("/a", "/b", "/c") with real requests, on frames of 0.1 s.
// Engine time moves on only once every answer on its way has arrived, so the timeline does not depend on how
// fast this machine is; a hanging address still times out on the engine clock.
struct ProbeRig {
    static double Now() { return engine::Time::realtimeSinceStartup(); }

    ProbeRig() {
        auto http = std::make_unique<sdk::HttpConnectivityProber>();
        prober = http.get();
        checker = std::make_unique<InternetConnectionChecker>(
            *context, std::move(http), std::vector<std::string>{server.Url("/a"), server.Url("/b"), server.Url("/c")});
        checker->OnInternetConnectionChanged.Add([this](bool connected) { changes.push_back({connected, Now()}); });
    }

    // Lets every request reach the server and every one that can end do so, and notes when each was seen.
    void Settle() {
        const auto wait = std::chrono::steady_clock::now() + 5s;
        while ((server.Requests().size() < prober->StartedCount() || prober->ActiveWorkers() > server.HangingCount()) &&
               std::chrono::steady_clock::now() < wait)
            std::this_thread::sleep_for(1ms);
        for (size_t seen = server.Requests().size(); requestTimes.size() < seen;)
            requestTimes.push_back(Now());
    }
    void Frame() {
        Settle();
        world.Step();
    }
    void PumpTo(double time) {
        while (Now() < time - 1e-6)
            Frame();
        Settle();
    }

    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.1)};
    UpdateContext* context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
    sdk::LocalHttpServer server;
    sdk::HttpConnectivityProber* prober = nullptr;
    std::unique_ptr<InternetConnectionChecker> checker;
    std::vector<std::pair<bool, double>> changes;
    std::vector<double> requestTimes;
};

}  // namespace

TEST(InternetConnectionCheckerTest, StartsConnectedAndFirstProbes120RealSecondsLater) {
    ProbeRig rig;
    int ready = 0;
    rig.checker->onInitialized.Add([&] { ++ready; });
    rig.server.Answer("/a", 204);
    engine::Time::SetTimeScale(0);  // real seconds: a paused game still probes
    rig.checker->Initialize();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(rig.checker->IsConnected());

    rig.PumpTo(119.9);
    EXPECT_TRUE(rig.server.Requests().empty());
    rig.PumpTo(121);
    EXPECT_EQ(rig.server.Requests(), (std::vector<std::string>{"HEAD /a"}));
    EXPECT_TRUE(rig.checker->IsConnected());
    EXPECT_TRUE(rig.changes.empty()) << "a probe that agrees raises nothing";
    rig.PumpTo(241);
    EXPECT_EQ(rig.server.Requests().size(), 2u) << "the next one 120 s after the last";
}

TEST(InternetConnectionCheckerTest, OneProbeTriesTheAddressesInOrderUntilOneAnswersBelow400) {
    enum Kind { Status, Hang };
    struct Address {
        Kind kind;
        int status = 0;
    };
    struct Case {
        const char* name;
        std::vector<Address> addresses;  // behaviour of /a, /b, /c; unset ones answer 404
        bool connected;
        std::vector<std::string> tried;
    };
    const std::vector<Case> cases = {
        {"the first answers", {{Status, 204}}, true, {"HEAD /a"}},
        {"a redirect is an answer", {{Status, 302}}, true, {"HEAD /a"}},
        {"a 404 does not count, the second is tried", {{Status, 404}, {Status, 200}}, true, {"HEAD /a", "HEAD /b"}},
        {"a time-out does not count either", {{Hang}, {Status, 204}}, true, {"HEAD /a", "HEAD /b"}},
        {"all fail", {{Status, 500}, {Status, 404}, {Status, 503}}, false, {"HEAD /a", "HEAD /b", "HEAD /c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRig rig;
        const char* paths[] = {"/a", "/b", "/c"};
        for (size_t i = 0; i < c.addresses.size(); ++i) {
            if (c.addresses[i].kind == Hang)
                rig.server.Hang(paths[i]);
            else
                rig.server.Answer(paths[i], c.addresses[i].status);
        }
        rig.checker->Initialize();
        rig.PumpTo(c.addresses.front().kind == Hang ? 124 : 122);  // one probe; the next would come 3 s after false
        EXPECT_EQ(rig.server.Requests(), c.tried);
        EXPECT_EQ(rig.checker->IsConnected(), c.connected);
        ASSERT_EQ(rig.changes.size(), c.connected ? 0u : 1u);
        if (!c.connected) {
            EXPECT_FALSE(rig.changes[0].first);
        }
    }
}

TEST(InternetConnectionCheckerTest, OfflineFromStartTurnsFalseAfterThreeTimeOutsThenProbesEvery3SecondsUntilBack) {
    ProbeRig rig;
    ServiceLocator::Initialize();
    struct DropServices {
        ~DropServices() { ServiceLocator::Initialize(); }
    } dropServices;  // the checker goes before the server and the world
    for (const char* path : {"/a", "/b", "/c"})
        rig.server.Hang(path);
    InternetConnectionChecker* checker = rig.checker.get();
    ServiceLocator::Current()->Register<InternetConnectionChecker>(std::move(rig.checker));
    checker->Initialize();
    engine::GameObject* blocker = NoInternetBlocker::Instance()->GetGameObject();
    rig.Frame();
    EXPECT_FALSE(blocker->IsActiveSelf()) << "hidden while connected";

    rig.PumpTo(128.8);
    EXPECT_TRUE(checker->IsConnected()) << "three addresses of 3 s each";
    EXPECT_FALSE(blocker->IsActiveSelf());
    rig.PumpTo(130);
    EXPECT_FALSE(checker->IsConnected());
    EXPECT_TRUE(blocker->IsActiveSelf());
    ASSERT_EQ(rig.changes.size(), 1u);
    EXPECT_FALSE(rig.changes[0].first);

    rig.PumpTo(142.5);  // the second probe fails as well, without an event
    EXPECT_EQ(rig.changes.size(), 1u);
    rig.server.Answer("/a", 204);
    rig.PumpTo(147);
    EXPECT_TRUE(checker->IsConnected());
    EXPECT_FALSE(blocker->IsActiveSelf());
    ASSERT_EQ(rig.changes.size(), 2u);
    EXPECT_TRUE(rig.changes[1].first);

    // Each wait ends on the first frame past it, so every step may come up to one frame (0.1 s) late.
    ASSERT_EQ(rig.requestTimes.size(), 7u);
    EXPECT_NEAR(rig.requestTimes[0], 120, 0.15);
    struct Gap {
        double seconds;
        int waits;
    };
    // Time-outs of 3 s, and after the third one also the 3 s between probes while offline.
    const Gap gaps[] = {{3, 1}, {3, 1}, {3 + 3, 2}, {3, 1}, {3, 1}, {3 + 3, 2}};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(rig.requestTimes[i + 1] - rig.requestTimes[i], gaps[i].seconds, 0.1 * gaps[i].waits + 0.05)
            << "request " << i + 1;
    EXPECT_NEAR(rig.changes[0].second - rig.requestTimes[2], 3, 0.15) << "false once the third address timed out";
    EXPECT_NEAR(rig.changes[1].second, rig.requestTimes[6], 0.25) << "true as soon as the first address answers";
}
