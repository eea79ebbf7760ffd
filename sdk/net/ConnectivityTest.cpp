// Which prober the settings choose, and the addresses they give.
#include "sdk/net/Connectivity.h"

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/testing/TestWorld.h"
#include "sdk/net/FixedConnectivityProber.h"
#include "sdk/net/HttpConnectivityProber.h"
#include "sdk/settings/Settings.h"

using namespace sdk;

namespace {

class ConnectivityTest : public ::testing::Test {
protected:
    // The mode and the addresses are static and outlive a test, so they go back to the defaults
    // for whichever test runs next.
    ~ConnectivityTest() override {
        Connectivity::SetMode(ConnectivityMode::Auto);
        Connectivity::SetProbeUrls(Connectivity::DefaultProbeUrls());
    }
    static Settings With(engine::Json connectivity) { return Settings(engine::Json{{"connectivity", connectivity}}); }

    engine::testing::TestWorld world;
};

}  // namespace

TEST_F(ConnectivityTest, TheModeSettingPicksTheProber) {
    struct Case {
        const char* mode;
        ConnectivityMode expected;
        bool http;
        // Compared only when the prober is a fixed one, so the value in the http row is never
        // checked.
        bool online;
    };
    // Auto expects the fixed online prober, as the test world does not count as a window run.
    // GetMode must still say Auto there, which shows that the choice is made in CreateProber and
    // not stored.
    for (const Case& c :
         {Case{"online", ConnectivityMode::Online, false, true},
          Case{"offline", ConnectivityMode::Offline, false, false}, Case{"http", ConnectivityMode::Http, true, false},
          Case{"auto", ConnectivityMode::Auto, false, true}}) {
        SCOPED_TRACE(c.mode);
        Connectivity::Configure(With({{"mode", c.mode}}));
        EXPECT_EQ(Connectivity::GetMode(), c.expected);
        std::unique_ptr<IConnectivityProber> prober = Connectivity::CreateProber();
        EXPECT_EQ(dynamic_cast<HttpConnectivityProber*>(prober.get()) != nullptr, c.http);
        if (auto* fixed = dynamic_cast<FixedConnectivityProber*>(prober.get())) {
            EXPECT_EQ(fixed->IsOnline(), c.online);
        }
    }
}

TEST_F(ConnectivityTest, AnUnknownModeIsLoggedAndReadAsAuto) {
    Connectivity::Configure(With({{"mode", "wifi"}}));
    EXPECT_EQ(Connectivity::GetMode(), ConnectivityMode::Auto);
    EXPECT_TRUE(world.LogContains("unknown mode 'wifi'"));
}

TEST_F(ConnectivityTest, ProbeAddressesComeFromTheSettingsInOrderElseTheDefaultsStay) {
    Connectivity::Configure(With({{"probeUrls", engine::Json::array({"http://a", "http://b"})}}));
    EXPECT_EQ(Connectivity::ProbeUrls(), (std::vector<std::string>{"http://a", "http://b"}));

    Connectivity::Configure(With({{"probeUrls", engine::Json::array({"http://a", 3})}}));
    EXPECT_EQ(Connectivity::ProbeUrls(), Connectivity::DefaultProbeUrls());
    EXPECT_TRUE(world.LogContains("connectivity.probeUrls is not a list of texts"));
}

TEST_F(ConnectivityTest, TheShippedSettingsProbeTheDefaultAddressesAndPickByHowTheGameRuns) {
    // Ties the shipped file to the code: a change to the default addresses or their order must be
    // made in both places, or this comparison fails.
    Connectivity::Configure(Settings::Load(std::filesystem::path(FW_CONTENT_DIR) / "settings.json"));
    EXPECT_EQ(Connectivity::ProbeUrls(), Connectivity::DefaultProbeUrls());
    EXPECT_EQ(Connectivity::GetMode(), ConnectivityMode::Auto);
    ASSERT_EQ(Connectivity::ProbeUrls().size(), 3u);
    // Searching backwards from position 0 can match only at the start, so 0 means the address has
    // the prefix.
    for (const std::string& url : Connectivity::ProbeUrls())
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST(FixedConnectivityProberTest, AnswersAtOnceWithAnEmptySuccessOnlyWhileOnline) {
    engine::testing::TestWorld world;
    FixedConnectivityProber prober(true);
    // No frame is stepped before the checks: the task must already be complete when Head returns.
    engine::Task<HeadResponse> online = prober.Head("https://example.invalid", 3);
    ASSERT_TRUE(online.IsCompletedSuccessfully());
    EXPECT_TRUE(online.Result().responded);
    EXPECT_EQ(online.Result().status, 204);

    // The same prober is switched, so the next request must follow the new state and not the one
    // given at construction.
    prober.SetOnline(false);
    engine::Task<HeadResponse> offline = prober.Head("https://example.invalid", 3);
    ASSERT_TRUE(offline.IsCompletedSuccessfully());
    EXPECT_FALSE(offline.Result().responded);
}
