// End to end through the app's entry point with the shipped content: the log lines of a headless run (as written
// by --log FILE) and the first scene, with the remote configuration answering and with it switched off.
#include "startup/GameEntry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/audio/AudioManager.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/input/DesktopInputService.h"
#include "framework/input/MobileInputService.h"
#include "framework/loading/LoadingScreenManager.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/threading/UThread.h"
#include "framework/ui/NoInternetBlocker.h"
#include "modes/switching/GameModeManager.h"
#include "monetization/ads/AdMobService.h"
#include "sdk/net/Connectivity.h"
#include "sdk/platform/WebPlatform.h"
#include "startup/testing/StartupRun.h"

using namespace game;
using game::testing::StartupRun;

namespace {

// Runs the shipped game for `seconds` with the log also going to a file, and returns the file's lines.
std::vector<std::string> RunLogged(StartupRun& run, const GameOptions& options, double seconds) {
    const auto logFile = run.world.DataDir() / "freewheel.log";
    // Set before the game starts, so that the first lines of the start-up are in the file too.
    EXPECT_TRUE(engine::Debug::SetLogFile(logFile.string()));
    StartGame(run.world.App(), options);
    run.world.StepSeconds(seconds);
    // Comes before the file is opened for reading, once the last step has logged its lines.
    engine::Debug::SetLogFile("");
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Index of the first line that starts with `text`, or -1.
int Line(const std::vector<std::string>& lines, std::string_view text) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(text, 0) == 0) return int(i);
    // Being below every real index, -1 also makes the order checks fail for a missing line: once
    // the first index is known to be 0 or more, each later one must be larger and so must have
    // been found.
    return -1;
}

// The stand-ins' switches are process-wide: later tests get the defaults back.
struct RestoreStandIns {
    // A destructor does this even when an ASSERT leaves the test early. The tests declare it
    // before their run, so it acts after the run is gone.
    ~RestoreStandIns() {
        sdk::WebPlatform::SetDeviceType(sdk::DeviceType::Desktop);
        sdk::Connectivity::SetMode(sdk::ConnectivityMode::Auto);
        sdk::Connectivity::SetProbeUrls(sdk::Connectivity::DefaultProbeUrls());
    }
};

}  // namespace

TEST(GameEntryTest, WithTheRemoteConfigurationTheMenuOpensOnceItHasLoaded) {
    StartupRun run;
    const auto lines = RunLogged(run, GameOptions{}, 3);
    const int init = Line(lines, "FirebaseInit");
    const int resolved = Line(lines, "Firebase dependencies resolved");
    const int fetching = Line(lines, "Fetching data...");
    const int opened = Line(lines, "REMOTE CONFIG IS LOADED: True");
    const int loaded = Line(lines, "Remote data loaded and ready for use. Last fetch time ");
    ASSERT_GE(init, 0);
    EXPECT_LT(init, fetching);
    // The fetch is logged before the dependencies count as resolved; the run without a remote
    // configuration has no such line to compare.
    EXPECT_LT(fetching, resolved);
    // The loaded event opens the gate before the provider logs its own line.
    EXPECT_LT(resolved, opened);
    EXPECT_LT(opened, loaded);
    // The run lasts 3 seconds, past the fallback's 2, so a timeout that was still armed after the
    // load would have logged by now.
    EXPECT_EQ(Line(lines, "Remote config loading timeout"), -1);
    // Exactly one load: neither the loaded event nor the fallback may open the menu a second time.
    EXPECT_EQ(run.LoadsOf("Main Menu"), 1);

    // The boot scene's persistent components and the start-up's own objects survived the scene change.
    EXPECT_TRUE(UThread::HasContext());
    // Needs no scene lookup by name, unlike the objects below, which must be found after the boot
    // scene has been replaced by the menu.
    ASSERT_NE(AdMobService::Instance(), nullptr);
    EXPECT_NE(engine::GameObject::Find("AudioManager"), nullptr);
    EXPECT_NE(engine::GameObject::Find("UpdateContext"), nullptr);
    EXPECT_NE(engine::GameObject::Find("TickManager"), nullptr);
}

TEST(GameEntryTest, WithTheRemoteConfigurationOffTheFallbackOpensTheMenuAfterAbout2000ms) {
    StartupRun run;
    GameOptions options;
    options.remoteConfig = "off";
    const auto lines = RunLogged(run, options, 3);
    const int init = Line(lines, "FirebaseInit");
    const int resolved = Line(lines, "Firebase dependencies resolved");
    const int timeout = Line(lines, "Remote config loading timeout");
    const int opened = Line(lines, "REMOTE CONFIG IS LOADED: False");
    ASSERT_GE(init, 0);
    EXPECT_LT(init, resolved);
    EXPECT_LT(resolved, timeout);
    EXPECT_LT(timeout, opened);
    // Between 1.95 and 2.05 seconds of the run; the log order alone would not show how long the
    // fallback waited.
    EXPECT_NEAR(run.TimeOf("REMOTE CONFIG IS LOADED: False"), 2.0, 0.05);
    EXPECT_EQ(run.LoadsOf("Main Menu"), 1);
}

TEST(GameEntryTest, TheDeviceFlagPicksTheInputServiceAndOnAPhoneTheMouseSteersTheOnScreenJoystick) {
    RestoreStandIns restore;
    struct Case {
        const char* device;
        bool touch;
    };
    // An empty device leaves the settings' own choice in place, which is expected to be the
    // desktop. Each case gets a new run, ended before the next one begins.
    for (const Case& c : {Case{"", false}, Case{"desktop", false}, Case{"mobile", true}}) {
        SCOPED_TRACE(std::string("--device '") + c.device + "'");
        StartupRun run;
        // The age was given on an earlier run: a phone's gate would take every press.
        engine::PlayerPrefs::SetString("age_group", "age_18");
        GameOptions options;
        options.device = c.device;
        StartGame(run.world.App(), options);
        run.world.StepSeconds(3);
        ASSERT_EQ(run.LoadsOf("Main Menu"), 1);
        IInputService& input = ServiceLocator::GetService<IInputService>();
        // Both casts are checked, so a service of some third kind would fail as well.
        EXPECT_EQ(dynamic_cast<MobileInputService*>(&input) != nullptr, c.touch);
        EXPECT_EQ(dynamic_cast<DesktopInputService*>(&input) != nullptr, !c.touch);
        engine::GameObject* controls = engine::GameObject::Find("MobileControls");
        // Stops the test on a mismatch, because the phone case goes on to use the object.
        ASSERT_EQ(controls != nullptr, c.touch) << "the on-screen controls come with the touch service only";
        if (!c.touch) continue;

        // Pressed at its centre and dragged right by its radius: full speed to the right; let go: zero.
        const auto* rect = dynamic_cast<const engine::RectTransform*>(controls->GetTransform()->Find("Joystick"));
        ASSERT_NE(rect, nullptr);
        // The joystick is measured on the screen instead of using fixed pixels, so moving or
        // resizing it does not break the test.
        const engine::Rect screen = engine::RectTransformUtility::ScreenRect(*rect, nullptr);
        engine::InputSystem& mouse = engine::Input::System();
        mouse.SetMousePosition(screen.center());
        mouse.SetMouseButton(0, true);
        // The press gets a step of its own at the centre, so the move that follows is a drag and
        // not part of the press.
        run.world.Step();
        // Half the width is the radius: a stick 200 pixels wide centred at x = 150 is dragged to x
        // = 250.
        mouse.SetMousePosition(screen.center() + engine::Vector2(screen.width / 2, 0));
        run.world.Step(2);
        EXPECT_NEAR(input.InputVector().x, 1, 1e-4f);
        EXPECT_NEAR(input.InputVector().y, 0, 1e-4f);
        mouse.SetMouseButton(0, false);
        run.world.Step();
        // Compared exactly, unlike the dragged values: after the release nothing may be left over.
        EXPECT_EQ(input.InputVector(), engine::Vector2(0, 0));
    }
}

TEST(GameEntryTest, TheBootScenesBlockerShowsOnceTheConfiguredNetworkIsFoundOffline) {
    RestoreStandIns restore;
    StartupRun run;
    // Settings given here go through the real entry point, so the test also covers the way from
    // the settings to the connectivity check.
    run.Start({{"connectivity", {{"mode", "offline"}, {"probeUrls", {"http://127.0.0.1:9/a"}}}}});
    run.world.StepSeconds(3);
    ASSERT_EQ(run.LoadsOf("Main Menu"), 1);
    EXPECT_EQ(sdk::Connectivity::ProbeUrls(), std::vector<std::string>{"http://127.0.0.1:9/a"});
    // The checker must have taken over the configured list and not the default one.
    EXPECT_EQ(ServiceLocator::GetService<InternetConnectionChecker>().GetUrlsToCheck(), sdk::Connectivity::ProbeUrls());
    NoInternetBlocker* blocker = NoInternetBlocker::Instance();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(blocker->GetGameObject()->GetName(), "NoInternetBlocker") << "the boot scene's, kept across the load";
    EXPECT_FALSE(blocker->GetGameObject()->IsActiveSelf()) << "connected until the first probe";

    // With the 3 seconds above this makes 121 in all, within which the first probe has to have
    // failed. Until then the blocker stays hidden although the network is offline from the start.
    run.world.StepSeconds(118);
    EXPECT_FALSE(ServiceLocator::GetService<InternetConnectionChecker>().IsConnected());
    EXPECT_TRUE(blocker->GetGameObject()->IsActiveSelf());
}

// The start-up's first scene: the boot scene's panel covers the start, and the menu opens through the loader.
TEST(SceneLoadingServiceStartTest, TheMenuOpensThroughTheLoaderBehindTheBootPanel) {
    game::testing::StartupRun run;
    run.Start();
    // Looked up before any further step is run, so the panel must already be there when the start
    // returns.
    LoadingScreenManager* panel = LoadingScreenManager::Instance();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(panel->IsRevealing()) << "shown at once, with the boot scene";

    const SceneLoadingService& loader = ServiceLocator::GetService<SceneLoadingService>();
    // Waiting first for the load to begin and then for it to end proves that the loader opened the
    // menu; the count of 0 in between shows that it was not open beforehand.
    ASSERT_TRUE(run.world.StepUntil([&] { return loader.IsLoading(); }, 600));
    EXPECT_EQ(run.LoadsOf(GameModeManager::MAIN_MENU_SCENE), 0);
    ASSERT_TRUE(run.world.StepUntil([&] { return !loader.IsLoading(); }, 60));
    EXPECT_EQ(run.LoadsOf(GameModeManager::MAIN_MENU_SCENE), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().GetName(), GameModeManager::MAIN_MENU_SCENE);

    run.world.StepSeconds(0.5);
    // Comparing the pointers shows that it is the boot scene's own panel and not a second one.
    EXPECT_EQ(LoadingScreenManager::Instance(), panel) << "kept across the scene load";
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->GetComponent<engine::Canvas>()->IsEnabled());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(run.world.Errors().empty()) << run.world.Errors().front();
}

TEST(GameEntryTest, TheSettingsFileShiftsTheWallClockAndOverridesFocusAndTheGraphicsDevice) {
    // Declared outside the two blocks because each run must end before the next begins, while the
    // times are compared after both.
    engine::DateTime plain, shifted;
    {
        StartupRun run;
        run.Start();
        // Read at the same point of both runs, straight after the start, so the configured offset
        // is what separates them. The tolerance of one second leaves room for the time between the
        // runs.
        plain = sdk::WebPlatform::GetServerTime();
        // The defaults must be true here, or the false values in the second run would prove
        // nothing about the settings.
        EXPECT_TRUE(run.world.App().HasFocus());
        EXPECT_TRUE(run.world.App().HasGraphicsDevice());
    }
    {
        StartupRun run;
        run.Start({{"clock", {{"wallOffsetSeconds", 86400}}},
                   {"application", {{"hasFocus", false}, {"hasGraphicsDevice", false}}}});
        shifted = sdk::WebPlatform::GetServerTime();
        EXPECT_FALSE(run.world.App().HasFocus());
        EXPECT_FALSE(run.world.App().HasGraphicsDevice());
    }
    EXPECT_NEAR((shifted - plain).TotalSeconds(), 86400, 1) << "a day later";
}
