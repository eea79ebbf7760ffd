// Real HEAD requests against a server on this machine; the time-out follows the engine's clock.
#include "sdk/net/HttpConnectivityProber.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/testing/TestWorld.h"
#include "sdk/net/LocalHttpServer.h"

using namespace sdk;
using namespace std::chrono_literals;

namespace {

class HttpConnectivityProberTest : public ::testing::Test {
protected:
    // Steps frames until the task completes or `limit` seconds of engine time passed. Before each frame it lets
    // the workers that can finish do so (every worker not held by a hanging connection), so engine time never
    // runs ahead of an answer that is on its way.
    std::optional<HeadResponse> Await(const engine::Task<HeadResponse>& task, double limit = 10) {
        const double end = engine::Time::realtimeSinceStartup() + limit;
        while (!task.IsCompleted() && engine::Time::realtimeSinceStartup() < end) {
            const auto wait = std::chrono::steady_clock::now() + 5s;
            while (prober->ActiveWorkers() > server.HangingCount() && std::chrono::steady_clock::now() < wait)
                std::this_thread::sleep_for(1ms);
            world.Step();
        }
        if (!task.IsCompletedSuccessfully()) return std::nullopt;
        return task.Result();
    }

    // Frames of 0.1 s: a 3 s time-out is 30 frames.
    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.1)};
    LocalHttpServer server;
    std::unique_ptr<HttpConnectivityProber> prober = std::make_unique<HttpConnectivityProber>();
};

}  // namespace

TEST_F(HttpConnectivityProberTest, GivesTheStatusOfTheAnswerWhateverItIs) {
    for (int status : {200, 204, 302, 404, 503}) {
        SCOPED_TRACE(status);
        server.Answer("/probe", status);
        const auto response = Await(prober->Head(server.Url("/probe"), 3));
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->responded);
        EXPECT_EQ(response->status, status);
    }
    EXPECT_EQ(server.Requests().size(), 5u);
    EXPECT_EQ(server.Requests().front(), "HEAD /probe");
}

TEST_F(HttpConnectivityProberTest, ARefusedConnectionIsNoResponse) {
    std::string closedPort;
    {
        LocalHttpServer gone;
        closedPort = gone.Url("/probe");
    }
    const auto response = Await(prober->Head(closedPort, 3));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->responded);
    EXPECT_EQ(response->status, 0);
}

TEST_F(HttpConnectivityProberTest, AnAddressOfAnotherProtocolIsNeverSent) {
    // A gopher address that would smuggle an HTTP request to the server, as a bad settings file could.
    std::string address = server.Url("/_HEAD%20/smuggled%20HTTP/1.1%0D%0A%0D%0A");
    address.replace(0, address.find("://"), "gopher");
    const auto response = Await(prober->Head(address, 3));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->responded);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(server.Requests().empty()) << server.Requests().front();
}

TEST_F(HttpConnectivityProberTest, AServerThatNeverAnswersTimesOutOnTheEngineClock) {
    server.Hang("/silent");
    const double start = engine::Time::realtimeSinceStartup();
    const auto realStart = std::chrono::steady_clock::now();
    const engine::Task<HeadResponse> task = prober->Head(server.Url("/silent"), 3);

    world.StepSeconds(2.8);
    EXPECT_FALSE(task.IsCompleted());
    const auto response = Await(task);
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->responded);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - start, 3.0, 0.25);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, 2500ms) << "three engine seconds, not three real ones";
    EXPECT_EQ(prober->PendingCount(), 0u);
}

TEST_F(HttpConnectivityProberTest, AnAnswerSlowInRealTimeStillCountsWhileTheEngineClockStands) {
    // 0.7 s of real time, longer than the time-out, but the engine moves a frame only once the answer is in: curl's
    // clock decides nothing.
    server.Answer("/slow", 204, 700ms);
    const auto response = Await(prober->Head(server.Url("/slow"), 0.5));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->responded);
    EXPECT_EQ(response->status, 204);
}

TEST_F(HttpConnectivityProberTest, GoingAwayWithARequestInFlightCancelsItAndLeavesNothingBehind) {
    server.Hang("/silent");
    const engine::Task<HeadResponse> task = prober->Head(server.Url("/silent"), 3);
    const auto wait = std::chrono::steady_clock::now() + 5s;
    while (server.HangingCount() == 0 && std::chrono::steady_clock::now() < wait)
        std::this_thread::sleep_for(1ms);
    prober.reset();
    EXPECT_TRUE(task.IsCanceled());
    world.StepSeconds(4);  // the time-out timer fires into nothing
    EXPECT_TRUE(world.Errors().empty());
}
