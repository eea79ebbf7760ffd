// The install-referrer stand-in: each way of answering, on the service's own thread after the delay on the engine's
// clock, and nothing after the application has gone.
#include "sdk/attribution/InstallReferrer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/testing/TestWorld.h"
#include "sdk/attribution/AttributionCalls.h"
#include "sdk/settings/Settings.h"

using namespace sdk;
using engine::testing::TestWorld;

namespace {

// The call log and the configuration are static, so the one is cleared before each test and the
// other put back to its defaults after it. The count of delivered answers runs on, so tests
// compare it with a value read beforehand.
struct InstallReferrerTest : ::testing::Test {
    void SetUp() override { AttributionCalls::Clear(); }
    void TearDown() override { InstallReferrer::Configure(InstallReferrerBehaviour{}); }

    // What a callback received, and on which thread.
    struct Received {
        // Guards the two fields below, which the callback writes on a worker thread; a test that
        // reads them while a worker could still run must hold it.
        std::mutex lock;
        std::optional<InstallReferrerInfo> info;
        std::thread::id thread;
    };
    // Keeps a reference, so the Received must outlive every answer still to come. The shut-down
    // test declares it outside the world's scope, so it is still there while that world goes down
    // with a request pending.
    static std::function<void(const InstallReferrerInfo&)> Into(Received& r) {
        return [&r](const InstallReferrerInfo& info) {
            std::lock_guard<std::mutex> guard(r.lock);
            r.info = info;
            r.thread = std::this_thread::get_id();
        };
    }
    // Polls on real time and gives up after ten seconds without reporting a failure: the caller
    // must check the result. An answer is counted only after its callback has returned, so once
    // the count is reached the Received is filled in.
    static void AwaitDelivered(int count) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (InstallReferrer::AnswersDelivered() < count && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace

TEST_F(InstallReferrerTest, AnswersOnItsOwnThreadOnceTheDelayHasPassedOnTheEngineClock) {
    struct Case {
        InstallReferrerAnswer answer;
        bool isSuccess;
        const char* referrer;
        const char* error;
    };
    const Case cases[] = {
        {InstallReferrerAnswer::Referrer, true, "utm_source=google-play&utm_medium=organic", ""},
        {InstallReferrerAnswer::Error, false, "", "FEATURE_NOT_SUPPORTED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.answer));
        AttributionCalls::Clear();
        TestWorld world;
        InstallReferrer::Configure(InstallReferrerBehaviour{c.answer, "utm_source=google-play&utm_medium=organic",
                                                            "FEATURE_NOT_SUPPORTED", 500});
        Received received;
        const int before = InstallReferrer::AnswersDelivered();
        InstallReferrer::GetInstallReferrerInfo(Into(received));
        // The delay is 500 ms: this step reaches 450 ms, and the 0.1 s step further down reaches
        // 550 ms.
        world.StepSeconds(0.45);
        // Real time for a worker that started too early to be counted; without it the next check
        // could pass before the wrong answer arrived.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(InstallReferrer::AnswersDelivered(), before) << "no answer before the delay";
        world.StepSeconds(0.1);
        AwaitDelivered(before + 1);
        std::lock_guard<std::mutex> guard(received.lock);
        ASSERT_TRUE(received.info.has_value());
        EXPECT_EQ(received.info->isSuccess, c.isSuccess);
        EXPECT_EQ(received.info->installReferrer, c.referrer);
        EXPECT_EQ(received.info->error, c.error);
        EXPECT_NE(received.thread, std::this_thread::get_id());
        EXPECT_EQ(AttributionCalls::Names("install_referrer"), std::vector<std::string>{"GetInstallReferrerInfo"});
    }
}

TEST_F(InstallReferrerTest, ThrowsInsideTheCallOrNeverAnswers) {
    TestWorld world;
    InstallReferrer::Configure(InstallReferrerBehaviour{InstallReferrerAnswer::Throw, "", "binder died", 0});
    Received received;
    try {
        InstallReferrer::GetInstallReferrerInfo(Into(received));
        ADD_FAILURE() << "expected a throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "binder died");
    }
    InstallReferrer::Configure(InstallReferrerBehaviour{InstallReferrerAnswer::None, "", "", 0});
    const int before = InstallReferrer::AnswersDelivered();
    InstallReferrer::GetInstallReferrerInfo(Into(received));
    // The delay is zero, so a second is ample for an answer to appear, and the shut-down joins the
    // workers, so the count read next is final.
    world.StepSeconds(1);
    world.Shutdown();
    EXPECT_EQ(InstallReferrer::AnswersDelivered(), before);
    EXPECT_FALSE(received.info.has_value());
    EXPECT_EQ(AttributionCalls::Names("install_referrer").size(), 2u);
}

TEST_F(InstallReferrerTest, AnApplicationThatShutsDownFirstGetsNoAnswer) {
    const int before = InstallReferrer::AnswersDelivered();
    Received received;
    {
        TestWorld world;
        InstallReferrer::Configure(InstallReferrerBehaviour{InstallReferrerAnswer::Referrer, "x", "", 1000});
        InstallReferrer::GetInstallReferrerInfo(Into(received));
        world.StepSeconds(0.5);
    }
    TestWorld next;
    // The first world stopped at 0.5 s; this brings the stepped time to 1.5 s, past the 1 s delay,
    // so a request that had outlived its application would be answered here.
    next.StepSeconds(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(InstallReferrer::AnswersDelivered(), before);
    EXPECT_FALSE(received.info.has_value());
}

TEST_F(InstallReferrerTest, ReadsItsSettings) {
    TestWorld world;
    InstallReferrer::Configure(Settings(engine::ParseJson(
        R"({"installReferrer": {"answer": "error", "referrer": "r", "error": "SERVICE_DISCONNECTED", "delayMs": 75}})")));
    const InstallReferrerBehaviour& b = InstallReferrer::Configuration();
    EXPECT_EQ(b.answer, InstallReferrerAnswer::Error);
    EXPECT_EQ(b.referrer, "r");
    EXPECT_EQ(b.error, "SERVICE_DISCONNECTED");
    EXPECT_DOUBLE_EQ(b.delayMs, 75);
    InstallReferrer::Configure(Settings(engine::ParseJson(R"({"installReferrer": {"answer": "maybe"}})")));
    // An unknown name gives None, not the struct's default Referrer, so a misspelt setting shows
    // up as silence and a log line.
    EXPECT_EQ(InstallReferrer::Configuration().answer, InstallReferrerAnswer::None);
    EXPECT_TRUE(world.LogContains("unknown answer 'maybe'"));
}
