// One popup at a time: which request gets the lease and when, lapsed leases, stale leases and bad requests.
#include "framework/popups/PopupArbiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "framework/startup/UpdateContext.h"

using namespace game;

namespace {

// Each wait ends on the first 10 ms frame past it, so a grant after a few chained waits comes a few frames late.
constexpr double kSlack = 0.045;

// One granted request as the tests see it. The timeline table uses the same type for its expected
// rows, so the observed and the expected order compare field by field.
struct Grant {
    std::string key;
    double time;
};

// An arbiter on frames of 10 ms of real time, and features that ask for the screen: by default one acknowledges
// at the grant and closes its popup a while later.
struct Rig {
    // Real time, not game time, so the rig's clock keeps moving when a test sets the time scale to
    // 0.
    static double Now() { return engine::Time::realtimeSinceStartup(); }

    // Actions already due run before the first frame, so a request set for 0.0 is made at 0.0 and
    // not one frame late. The 1e-6 absorbs the rounding of summed 10 ms steps, which could
    // otherwise cost an extra frame.
    void StepTo(double time) {
        RunDue();
        while (Now() < time - 1e-6) {
            world.Step();
            RunDue();
        }
    }
    void At(double time, std::function<void()> action) { scheduled.push_back({time, std::move(action)}); }
    // Runs what is due in list order, so three requests set for the same moment are made in the
    // order they were added. The action leaves the list before it is called because it may call
    // At, which can reallocate the list under it; the scan then restarts at 0 for the same reason.
    void RunDue() {
        for (size_t i = 0; i < scheduled.size();) {
            if (scheduled[i].first <= Now() + 1e-6) {
                auto action = std::move(scheduled[i].second);
                scheduled.erase(scheduled.begin() + std::ptrdiff_t(i));
                action();
                i = 0;
            } else {
                ++i;
            }
        }
    }
    // Asks for `key`; once granted it records the grant, acknowledges and completes `showFor` seconds later.
    int Request(const std::string& key, int priority, double showFor = 0.2) {
        // The completion goes through At, so it runs from RunDue between frames and not inside the
        // grant callback. Granted at 0.1 with showFor 0.2, the popup closes at about 0.3.
        return arbiter.RequestShow(key, priority, [this, key, showFor](PopupLease lease) {
            grants.push_back({key, Now()});
            arbiter.AckStart(lease);
            At(Now() + showFor, [this, lease] { arbiter.Complete(lease); });
        });
    }
    // Asks for `key` and keeps the lease without acknowledging it.
    int RequestAndHold(const std::string& key, int priority, PopupLease* lease) {
        // `lease` is written at the grant, possibly many frames later, so the caller's variable
        // must outlive the request. Unless the test acknowledges it, the grant lapses.
        return arbiter.RequestShow(key, priority, [this, key, lease](PopupLease granted) {
            grants.push_back({key, Now()});
            *lease = granted;
        });
    }
    std::vector<std::string> GrantedKeys() const {
        std::vector<std::string> keys;
        for (const Grant& g : grants)
            keys.push_back(g.key);
        return keys;
    }

    // Declaration order matters: the world must exist before the context object is created in it,
    // and the arbiter is built on that context. Destruction runs the other way round, so the world
    // goes last.
    engine::testing::TestWorld world{engine::testing::TestWorld::FrameStep(0.01)};
    UpdateContext* context = engine::GameObject::Create("UpdateContext")->AddComponent<UpdateContext>();
    PopupArbiter arbiter{*context};
    std::vector<Grant> grants;
    std::vector<std::pair<double, std::function<void()>>> scheduled;
};

class PopupArbiterTest : public ::testing::Test, protected Rig {};

}  // namespace

// The handler is added before Initialize because the event is raised inside that call; no frame is
// stepped before the check.
TEST_F(PopupArbiterTest, ReportsReadyAtOnce) {
    int ready = 0;
    arbiter.onInitialized.Add([&] { ++ready; });
    arbiter.Initialize();
    EXPECT_EQ(ready, 1);
}

// Each case plays timed requests on a rig and compares who was granted and when. It is a plain
// TEST, since a fixture would give all the cases one shared clock and one shared queue.
TEST(PopupArbiterTimelineTest, GrantsByPriorityThenAgeOneAtATime) {
    struct Ask {
        double time;
        const char* key;
        int priority;
        double showFor;
    };
    struct Case {
        const char* name;
        std::vector<Ask> asks;
        std::vector<Grant> expected;
    };
    // A grant comes 0.1 s after the request that opened the window, and the next one 0.1 s after
    // the completion. In the first case the window opened at 0.0 also takes in the request of
    // 0.05; review_prompt shows from 0.1 to 0.3 and key_panel follows at 0.4. In the fourth,
    // chest_game shows from 0.1 to 1.1, so the next grants fall at 1.2 and, after another 0.2 on
    // screen, at 1.5.
    const std::vector<Case> cases = {
        {"the higher priority wins the window; the other waits for its completion",
         {{0.0, "key_panel", -99, 0.2}, {0.05, "review_prompt", 20, 0.2}},
         {{"review_prompt", 0.1}, {"key_panel", 0.4}}},
        {"equal priorities: the earlier request first",
         {{0.0, "forced_fortune_wheel", 1, 0.2}, {0.02, "chest_game", 1, 0.2}},
         {{"forced_fortune_wheel", 0.1}, {"chest_game", 0.4}}},
        {"equal priorities in one frame: in the order asked",
         {{0.0, "b", 0, 0.1}, {0.0, "a", 0, 0.1}, {0.0, "c", 0, 0.1}},
         {{"b", 0.1}, {"a", 0.3}, {"c", 0.5}}},
        {"a request made while a popup shows waits for it, whatever its priority",
         {{0.0, "chest_game", 0, 1.0}, {0.2, "review_prompt", 20, 0.2}, {0.3, "Daily_vip_rewards", 10, 0.2}},
         {{"chest_game", 0.1}, {"review_prompt", 1.2}, {"Daily_vip_rewards", 1.5}}},
        {"a request after the queue ran dry opens a window of its own",
         {{0.0, "offer_pack", 5, 0.1}, {0.5, "key_panel", -99, 0.1}},
         {{"offer_pack", 0.1}, {"key_panel", 0.6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected times count from 0 and the ids from 2, so a case needs a world and an
        // arbiter of its own.
        Rig rig;
        for (const Ask& ask : c.asks)
            rig.At(ask.time, [&rig, ask] { rig.Request(ask.key, ask.priority, ask.showFor); });
        // The latest popup in the table closes at about 1.7, so by 2.0 the queue has to be empty.
        rig.StepTo(2.0);
        // A fatal check, because the loop below indexes `expected` by the number of grants.
        ASSERT_EQ(rig.grants.size(), c.expected.size());
        for (size_t i = 0; i < rig.grants.size(); ++i) {
            EXPECT_EQ(rig.grants[i].key, c.expected[i].key);
            EXPECT_NEAR(rig.grants[i].time, c.expected[i].time, kSlack) << rig.grants[i].key;
        }
        EXPECT_EQ(rig.arbiter.GetQueueCount(), 0u);
    }
}

// Four requests for two keys: chest_game ends with priority 5, the largest of 1, 5 and -10, and
// with the callback given last, although that request had the lowest priority.
TEST_F(PopupArbiterTest, IdsStartAtTwoAndTheSameKeyMergesIntoItsLiveRequest) {
    PopupLease held;
    int oldCallback = 0;
    EXPECT_EQ(arbiter.RequestShow("chest_game", 1, [&](PopupLease) { ++oldCallback; }), 2);
    EXPECT_EQ(Request("review_prompt", 3), 3);
    // The second ask of the key keeps the first id, takes the larger priority and the new callback.
    EXPECT_EQ(RequestAndHold("chest_game", 5, &held), 2);
    EXPECT_EQ(arbiter.RequestShow("chest_game", -10,
                                  [&](PopupLease l) {
                                      held = l;
                                      grants.push_back({"newest", Now()});
                                  }),
              2);
    // Two live requests after four calls: a merge adds no entry.
    EXPECT_EQ(arbiter.GetQueueCount(), 2u);

    StepTo(0.1 + kSlack);
    ASSERT_EQ(grants.size(), 1u) << "chest_game kept priority 5 over review_prompt's 3";
    EXPECT_EQ(grants[0].key, "newest");
    EXPECT_EQ(oldCallback, 0);
    EXPECT_EQ(held.RequestId, 2);
    // The next new key gets 4, so the two merges used up no ids.
    EXPECT_EQ(Request("key_panel", -99), 4);
}

// Real-time course: the request at 0.0 is granted at 0.1, lapses at 0.5 for want of an
// acknowledgement, and the next window ends at 0.6.
TEST_F(PopupArbiterTest, AGrantNotAcknowledgedIn0_4sIsDroppedAndTheNextBestGranted0_1sLater) {
    PopupLease lapsed;
    RequestAndHold("review_prompt", 20, &lapsed);
    Request("chest_game", 0);

    StepTo(0.48);
    EXPECT_EQ(GrantedKeys(), (std::vector<std::string>{"review_prompt"}));
    // A granted request still counts as queued until it completes, lapses or is cancelled.
    EXPECT_EQ(arbiter.GetQueueCount(), 2u);
    StepTo(0.5 + kSlack);
    EXPECT_EQ(arbiter.GetQueueCount(), 1u) << "the lapsed request is gone, not queued again";

    arbiter.AckStart(lapsed);  // too late
    EXPECT_FALSE(arbiter.GetCurrentLease().IsValid());
    StepTo(0.6 + kSlack);
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_EQ(grants[1].key, "chest_game");
    EXPECT_NEAR(grants[1].time, 0.6, kSlack);
    // chest_game acknowledged inside its grant and shows for 0.2 s, so its lease is still current
    // here.
    EXPECT_EQ(arbiter.GetCurrentLease().RequestId, 3);
    // A fresh id and not 2: the lapsed request is no longer there to merge into.
    EXPECT_EQ(Request("review_prompt", 20), 4) << "it has to ask again";
}

TEST_F(PopupArbiterTest, StaleUnknownAndInvalidLeasesChangeNothing) {
    PopupLease lease;
    RequestAndHold("chest_game", 0, &lease);
    Request("key_panel", -99);
    StepTo(0.1 + kSlack);
    ASSERT_TRUE(lease.IsValid());

    arbiter.Complete(lease);  // never acknowledged
    arbiter.AckStart(PopupLease{});
    arbiter.AckStart(PopupLease{99});
    arbiter.Complete(PopupLease{99});
    // A lease becomes current by its acknowledgement, not by the grant, so the held one is not
    // reported yet.
    EXPECT_FALSE(arbiter.GetCurrentLease().IsValid());
    EXPECT_EQ(arbiter.GetQueueCount(), 2u);

    // Still accepted, about 0.05 s into the 0.4 s allowed, which shows that the early Complete did
    // not use the lease up.
    arbiter.AckStart(lease);
    EXPECT_EQ(arbiter.GetCurrentLease(), lease);
    arbiter.AckStart(lease);          // twice is once
    arbiter.Complete(PopupLease{3});  // the waiting key panel's id is not the current one
    EXPECT_EQ(arbiter.GetCurrentLease(), lease);

    arbiter.Complete(lease);
    arbiter.Complete(lease);  // already gone
    // key_panel is due about 0.1 s after the first Complete. Its grant also proves that neither
    // PopupLease{3} nor the repeated Complete removed it from the queue.
    StepTo(0.3);
    EXPECT_EQ(GrantedKeys(), (std::vector<std::string>{"chest_game", "key_panel"}));
}

TEST_F(PopupArbiterTest, BadRequestsRaiseAndQueueNothing) {
    try {
        arbiter.RequestShow("", 1, [](PopupLease) {});
        FAIL() << "an empty key is refused";
    } catch (const engine::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "key");
        EXPECT_NE(std::string(e.what()).find("key is null or empty"), std::string::npos);
    }
    // A null callback and the empty one below both arrive as an empty std::function and are
    // refused alike.
    EXPECT_THROW(arbiter.RequestShow("chest_game", 1, nullptr), engine::ArgumentNullError);
    try {
        arbiter.RequestShow("chest_game", 1, {});
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "onGranted");
    }
    EXPECT_EQ(arbiter.GetQueueCount(), 0u);
    // Had the refused calls drawn ids, this one would get 5.
    EXPECT_EQ(Request("chest_game", 0), 2) << "no id was taken";
}

// With game time standing still, the first popup shows from 0.1 to 0.4 and the second is granted
// at 0.5, as in a running game.
TEST_F(PopupArbiterTest, WindowsRunOnRealTimeWhileTheGameIsPaused) {
    engine::Time::SetTimeScale(0);
    Request("Daily_vip_rewards", 10, 0.3);
    Request("chest_game", 0);
    StepTo(0.5 + kSlack);
    // Restored before the checks, since the scale is global and a failed ASSERT leaves the test at
    // once.
    engine::Time::SetTimeScale(1);
    ASSERT_EQ(grants.size(), 2u);
    EXPECT_NEAR(grants[0].time, 0.1, kSlack);
    EXPECT_NEAR(grants[1].time, 0.5, kSlack);
}

// The throw comes before any acknowledgement, so the course is that of an ignored grant: granted
// at 0.1, lapsed at 0.5, chest_game at 0.6.
TEST_F(PopupArbiterTest, AFailingGrantCallbackIsLoggedAndItsLeaseLapses) {
    arbiter.RequestShow("review_prompt", 20, [](PopupLease) { throw std::runtime_error("window missing"); });
    Request("chest_game", 0);
    StepTo(0.6 + kSlack);
    EXPECT_TRUE(world.LogContains("window missing"));
    EXPECT_EQ(GrantedKeys(), (std::vector<std::string>{"chest_game"}));
}

TEST_F(PopupArbiterTest, CancellingTheGrantedRequestOpensTheNextWindow) {
    PopupLease lease;
    const int offer = RequestAndHold("offer_pack", 5, &lease);
    const int waiting = Request("key_panel", -99);
    Request("chest_game", 0);
    StepTo(0.1 + kSlack);
    arbiter.Cancel(waiting);  // a waiting request just goes
    arbiter.Cancel(offer);
    // Cancelled at about 0.15, the offer makes room for a grant at about 0.25. Waiting for its
    // lease to lapse would put that grant at 0.6, so stopping at 0.3 tells the two apart.
    StepTo(0.3);
    EXPECT_EQ(GrantedKeys(), (std::vector<std::string>{"offer_pack", "chest_game"}));
}
