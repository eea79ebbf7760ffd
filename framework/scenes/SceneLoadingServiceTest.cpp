// Scene changes behind the loading panel: the order a mode switch relies on, step by step, one load at a time,
// the preload context, and loads that fail without leaving the game stuck behind the panel.
#include "framework/scenes/SceneLoadingService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "SourcePaths.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "framework/assets/AssetProvider.h"
#include "framework/loading/LoadingPanel.h"
#include "framework/loading/LoadingScreenManager.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"

using namespace game;
using engine::GameObject;

namespace {

using Trace = std::vector<std::pair<std::string, uint64_t>>;  // what happened, in which frame

uint64_t Frame() {
    return engine::Time::frameCount();
}

// A component of a loaded scene: reports its creation and first frame.
struct ScenePart : engine::Component {
    // Assigned after AddComponent has returned, so "scene awake" is noted only because the engine
    // runs Awake later, when the scene activates. Until then it is empty, hence the tests before
    // the calls.
    std::function<void(const std::string&)> report;
    void Awake() override {
        if (report) report("scene awake");
    }
    void Start() override {
        if (report) report("scene start");
    }
};

// Notes the service's flag at the end of every frame's late update.
struct LoadingWatcher : engine::Component {
    const SceneLoadingService* loader = nullptr;
    uint64_t lastLoadingFrame = 0;
    std::vector<uint64_t> loadingFrames;
    // Late update comes after the frame's updates and before its end, so a flag cleared at the end
    // of a frame still counts as set in that frame.
    void LateUpdate() override {
        if (!loader || !loader->IsLoading()) return;
        lastLoadingFrame = Frame();
        loadingFrames.push_back(Frame());
    }
};

// Switches modes the way the mode manager does: a routine on the update context whose first step starts the
// loader's routine nested, and goes on once it has ended.
struct ModeSwitcher {
    SceneLoadingService* loader = nullptr;
    std::function<void(const std::string&)> report;
    std::string error;
    bool preparationThrows = false;

    // Keeps `this` across its waits, so the switcher must outlive the routine. An error from the
    // loader is stored and not passed on, and "resumed" is noted either way, which lets the tests
    // wait for that word after success and failure alike.
    engine::Routine Switch(std::vector<std::string> labels, std::string scene, bool withPreparation) {
        report("first step");
        // Stays empty without a preparation, which exercises the loader's test for an empty
        // callback.
        std::function<void()> prepare;
        if (withPreparation)
            prepare = [this] {
                report("prepare");
                if (preparationThrows) throw std::runtime_error("the mode cannot prepare");
            };
        engine::Routine load = loader->LoadModeSceneRoutine(std::move(labels), scene, prepare);
        try {
            co_await load;
        } catch (const std::exception& e) {
            error = e.what();
        }
        report("resumed");
    }
};

class SceneLoadingServiceTest : public ::testing::Test {
protected:
    SceneLoadingServiceTest() {
        // The fixture catalogue has to be chosen before the provider initializes.
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/framework/assets/fixtures");
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<AssetProvider>(std::make_unique<AssetProvider>());
        assets = &ServiceLocator::GetService<AssetProvider>();
        assets->Initialize();  // as the start-up does, long before any scene change
        GameObject* contextObject = GameObject::Create(UpdateContext::OBJECT_NAME);
        context = contextObject->AddComponent<UpdateContext>();
        // The load routines run on this object; if it went with the old scene, a load would die
        // halfway through its own scene change.
        GameObject::DontDestroyOnLoad(contextObject);
        panel = LoadingPanel::Create(engine::SceneManager::GetActiveScene());
        // The panel starts hidden, so when a test finds it showing, a load has revealed it.
        panel->HideInstant();
        loader = std::make_unique<SceneLoadingService>(*context);
        // Gives the engine two scenes without files: the builder puts one reporting part into the
        // scene being loaded. A name not registered here, such as "Nowhere", is one the engine
        // cannot load.
        for (const char* name : {"Arena", "Lobby"})
            engine::SceneManager::RegisterScene(name, [this, name](engine::Scene& scene) {
                auto* part = GameObject::Create(std::string(name) + " part", scene)->AddComponent<ScenePart>();
                part->report = [this](const std::string& what) { Note(what); };
                return true;
            });
        switcher.loader = loader.get();
        switcher.report = [this](const std::string& what) { Note(what); };
        // Waits for the provider here, so the frames a test counts belong to the load and not to
        // the provider's start.
        world.StepUntil([this] { return assets->IsInitialized(); }, 10);
        first = Active();
    }
    // Scenes go first, services after them, as in a run of the game.
    ~SceneLoadingServiceTest() override {
        // Explicit, because the scene parts report through this fixture: they must be gone before
        // its members are destroyed.
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    // Adds the state seen at that very moment to the text, so one comparison of the trace checks
    // order, frame and state together. A check made after the step would see only how the frame
    // ended.
    void Note(const std::string& what) {
        // What the steps that matter see of the assets and the loads.
        std::string seen = what;
        if (what == "prepare" || what == "scene awake")
            seen += assets->IsLoaded(Barrel()) ? ", labels loaded" : ", labels not loaded";
        if (what == "prepare") seen += engine::SceneManager::IsLoading() ? ", scene loading" : ", scene not loading";
        // The panel can still be shown after it was told to hide, so "panel up" needs both
        // conditions.
        if (what == "resumed")
            seen += std::string(loader->IsLoading() ? ", loading" : ", idle") +
                    (panel->IsShown() && !panel->IsHideRequested() ? ", panel up" : ", panel told to hide");
        trace.emplace_back(seen, Frame());
    }
    static engine::AssetReference Barrel() {  // in the fixture's "mode_red_light"
        return engine::AssetReference(engine::ContentCatalog::DefaultGuid("Props/Barrel"));
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene().GetName(); }
    // The preload context as GetRequiredLoaded reports it.
    std::string Context() {
        try {
            assets->GetRequiredLoaded<GameObject>(engine::AssetReference("0000000000000000000000000000dead"));
        } catch (const std::exception& e) {
            const std::string text = e.what();
            const size_t from = text.find(" Expected mode labels:");
            return text.substr(from, text.find(" Make sure") - from);
        }
        return "<no error>";
    }

    engine::testing::TestWorld world;
    AssetProvider* assets = nullptr;
    UpdateContext* context = nullptr;
    LoadingScreenManager* panel = nullptr;
    std::unique_ptr<SceneLoadingService> loader;
    ModeSwitcher switcher;
    Trace trace;
    std::string first;  // the scene the test starts in
};

TEST_F(SceneLoadingServiceTest, AModeSwitchRunsInTheOrderTheModeManagerReliesOn) {
    auto* watcher = GameObject::Create("Watcher")->AddComponent<LoadingWatcher>();
    watcher->loader = loader.get();
    // Without this the scene change would destroy the watcher before the load ends.
    GameObject::DontDestroyOnLoad(watcher->GetGameObject());

    const uint64_t start = Frame();
    // StartRoutine runs the routine up to its first real wait before it returns, so the checks
    // below need no frame.
    context->StartRoutine(switcher.Switch({"mode_red_light"}, "Arena", true));
    // Inside the starting call: loading, the panel coming in, the label preloading, nothing prepared yet.
    EXPECT_TRUE(loader->IsLoading());
    EXPECT_TRUE(panel->IsRevealing());
    EXPECT_EQ(assets->GetLabelRefCount("mode_red_light"), 1);
    EXPECT_FALSE(assets->IsLoaded(Barrel()));
    EXPECT_FALSE(engine::SceneManager::IsLoading());
    ASSERT_EQ(trace, (Trace{{"first step", start}}));

    // Stops after the frame in which the preparation ran; the later frames are counted from that
    // one, as the label may take a varying number of frames to load.
    ASSERT_TRUE(world.StepUntil([&] { return trace.size() > 1; }, 20));
    const uint64_t prepared = trace[1].second;
    EXPECT_EQ(trace[1].first, "prepare, labels loaded, scene not loading");
    // The frame the scene was asked for has ended: the load is held at 90 % until the next frame allows it.
    EXPECT_EQ(Active(), first);
    EXPECT_TRUE(engine::SceneManager::IsLoading());
    EXPECT_EQ(Context(), " Expected mode labels: mode_red_light. Owner scene: Arena.");

    // Two frames more than the load needs, so a late extra entry would show up in the trace.
    world.Step(6);
    // Counted back from the end: "resumed" comes at the end of prepared + 4 and the two NextFrame
    // waits take prepared + 3 and prepared + 4, so the scene was seen as done in prepared + 2, the
    // frame of its Start.
    EXPECT_EQ(trace, (Trace{{"first step", start},
                            {"prepare, labels loaded, scene not loading", prepared},
                            {"scene awake, labels loaded", prepared + 1},
                            {"scene start", prepared + 2},
                            {"resumed, idle, panel told to hide", prepared + 4}}));
    EXPECT_EQ(watcher->lastLoadingFrame, prepared + 4) << "set through that frame's late update, clear at its end";
    std::vector<uint64_t> everyFrame;
    // Begins at start + 1 because the switch was started between frames, when the late update of
    // `start` had already run.
    for (uint64_t frame = start + 1; frame <= prepared + 4; ++frame)
        everyFrame.push_back(frame);
    EXPECT_EQ(watcher->loadingFrames, everyFrame) << "never clear in between";
    EXPECT_EQ(Active(), "Arena");
    EXPECT_EQ(switcher.error, "");
    EXPECT_EQ(assets->GetLabelRefCount("mode_red_light"), 1) << "the labels stay for the mode's scene";
}

TEST_F(SceneLoadingServiceTest, AModeWithoutLabelsPreparesAtOnceAndLeavesTheContextAlone) {
    // A recognisable context set beforehand, to show whether the load touches it.
    assets->SetExpectedPreloadContext({"mode_a"}, "Before");
    context->StartRoutine(switcher.Switch({}, "Arena", true));
    // With no labels the preload ends without a wait, so the preparation has run before
    // StartRoutine returns.
    EXPECT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace.back().first, "prepare, labels not loaded, scene not loading");
    world.Step(8);
    EXPECT_EQ(trace.back().first, "resumed, idle, panel told to hide");
    EXPECT_EQ(Context(), " Expected mode labels: mode_a. Owner scene: Before.");

    context->StartRoutine(switcher.Switch({"mode_red_light"}, "Lobby", false));  // no callback given
    // The "resumed" of the first switch cannot satisfy this: the new switch has noted "first step"
    // during StartRoutine, so the old entry is no longer the last.
    ASSERT_TRUE(world.StepUntil([&] { return trace.back().first.rfind("resumed", 0) == 0; }, 30));
    EXPECT_EQ(Active(), "Lobby");
}

TEST_F(SceneLoadingServiceTest, APlainLoadSetsTheContextToTheSceneWithNoLabels) {
    assets->SetExpectedPreloadContext({"mode_a"}, "Before");
    loader->LoadScene("Lobby");
    // Checked before any frame: the plain load replaces the context in its first step, here
    // putting "Lobby" and no labels in place of "mode_a" and "Before".
    EXPECT_EQ(Context(), " Expected mode labels: <none>. Owner scene: Lobby.");
    world.Step(8);
    EXPECT_EQ(Active(), "Lobby");
    EXPECT_EQ(assets->GetLabelRefCount("mode_red_light"), 0);
}

TEST_F(SceneLoadingServiceTest, OneLoadAtATime) {
    loader->LoadScene("Arena");
    EXPECT_TRUE(loader->IsLoading());
    loader->LoadScene("Lobby");  // dropped
    // The loader's routine returns at its gate, so the switch reaches "resumed" within this call,
    // without an error, while the first load still runs. A caller that must know whether its load
    // took place has to test IsLoading beforehand.
    context->StartRoutine(switcher.Switch({"mode_red_light"}, "Lobby", true));
    EXPECT_EQ(assets->GetLabelRefCount("mode_red_light"), 0) << "the nested routine ended at once, doing nothing";
    EXPECT_EQ(trace.back().first, "resumed, loading, panel up");
    // Four frames in, the first load is still running, and after eight it has ended; the refused
    // requests neither cut it short nor follow it.
    world.Step(4);
    EXPECT_TRUE(loader->IsLoading());
    world.Step(4);
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_EQ(Active(), "Arena");
    // One awake in all: Lobby's part was never created.
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(), [](const auto& t) { return t.first.starts_with("scene awake"); }), 1);
}

TEST_F(SceneLoadingServiceTest, AShortLoadStillShowsThePanelFullyAndANewLoadMayStartWhileItLeaves) {
    loader->LoadScene("Arena");
    // The load is over long before the reveal, so the hide request has to wait for the panel to
    // arrive.
    world.Step(8);  // about 0.13 s: the reveal (0.45 s) still runs
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(panel->IsHideRequested());
    // About 0.53 s in all, past the 0.45 s reveal. IsShown turns false when the panel starts to
    // leave, not when it is out of sight.
    world.StepSeconds(0.4);
    EXPECT_FALSE(panel->IsShown()) << "it arrived, then started to leave";
    loader->LoadScene("Lobby");
    EXPECT_TRUE(loader->IsLoading()) << "accepted while the panel slides out";
    EXPECT_TRUE(panel->IsRevealing());
    world.Step(8);
    EXPECT_EQ(Active(), "Lobby");
}

TEST_F(SceneLoadingServiceTest, AFailedLabelPreloadHidesThePanelFreesTheLoaderAndTellsTheCaller) {
    // The fixture has nothing under the Avalanche label.
    context->StartRoutine(switcher.Switch({"mode_avalanche"}, "Lobby", true));
    ASSERT_TRUE(world.StepUntil([&] { return trace.back().first.rfind("resumed", 0) == 0; }, 30));
    const std::string text = "Fixture catalogue label 'mode_avalanche' has no resource locations.";
    // The very text of the provider's error: the loader logs it and throws it on unchanged.
    EXPECT_EQ(switcher.error, text);
    // One entry, as the switcher caught the error and the update context had nothing left to log.
    ASSERT_EQ(world.Errors().size(), 1u) << "logged although the caller caught it";
    EXPECT_NE(world.Errors()[0].find(text), std::string::npos) << world.Errors()[0];
    EXPECT_EQ(trace.back().first, "resumed, idle, panel told to hide");
    EXPECT_EQ(trace.size(), 2u) << "no preparation, no scene";
    // Extra frames, so that a scene load started by mistake would have time to change the active
    // scene.
    world.Step(5);
    EXPECT_EQ(Active(), first);

    loader->LoadScene("Lobby");  // the game goes on
    world.Step(8);
    EXPECT_EQ(Active(), "Lobby");
}

TEST_F(SceneLoadingServiceTest, ASceneTheEngineCannotLoadIsLoggedAndLeavesNothingStuck) {
    // Fails within this call: the engine returns no operation, so logging, hiding and freeing are
    // all done before LoadScene returns, and the checks need no frame.
    loader->LoadScene("Nowhere");
    EXPECT_FALSE(loader->IsLoading());
    EXPECT_TRUE(panel->IsHideRequested());
    // The engine's own message comes first, then the service's. There is no third, because
    // LoadSceneUnawaited ends the error.
    ASSERT_EQ(world.Errors().size(), 2u);
    EXPECT_NE(world.Errors()[0].find("Scene 'Nowhere' couldn't be loaded"), std::string::npos) << world.Errors()[0];
    EXPECT_NE(world.Errors()[1].find("SceneLoadingService: the scene 'Nowhere' cannot be loaded."), std::string::npos)
        << world.Errors()[1];
    // Long enough for the panel to finish coming in and then begin to leave.
    world.StepSeconds(1);
    EXPECT_FALSE(panel->IsShown());
    loader->LoadScene("Arena");
    world.Step(8);
    EXPECT_EQ(Active(), "Arena");
}

// Both failures come after the label step, one before the scene is asked for and one at the
// asking. The empty label list takes preloading out of the picture.
TEST_F(SceneLoadingServiceTest, AFailedPreparationOrSceneIsLoggedOnceAndTheCallerToldWithNothingStuck) {
    const struct {
        const char* what;
        std::string scene;
        bool preparationThrows;
        std::string error;
    } cases[] = {
        {"preparation throws", "Arena", true, "the mode cannot prepare"},
        {"scene unknown", "Nowhere", false, "SceneLoadingService: the scene 'Nowhere' cannot be loaded."},
    };
    for (const auto& c : cases) {
        switcher.preparationThrows = c.preparationThrows;
        // The switcher is shared by both cases, so an error left from the first could pass for the
        // second's.
        switcher.error.clear();
        const size_t errorsBefore = world.Errors().size();
        context->StartRoutine(switcher.Switch({}, c.scene, true));
        ASSERT_TRUE(world.StepUntil([&] { return trace.back().first.rfind("resumed", 0) == 0; }, 30)) << c.what;
        EXPECT_EQ(switcher.error, c.error) << c.what;
        EXPECT_EQ(trace.back().first, "resumed, idle, panel told to hide") << c.what;
        // A copy, so that both iterators below belong to the same vector.
        const std::vector<std::string> errors = world.Errors();
        // Looks only at entries added during this case and only for the expected text. For
        // "Nowhere" the engine also logs a message of its own, worded differently, which must not
        // count.
        const auto logged = std::count_if(errors.begin() + errorsBefore, errors.end(),
                                          [&](const std::string& e) { return e.find(c.error) != std::string::npos; });
        EXPECT_EQ(logged, 1) << c.what;
        // Lets the panel leave, so the next case starts with it hidden, as the first did.
        world.StepSeconds(1);
        EXPECT_FALSE(panel->IsShown()) << c.what;
        // With a throwing preparation "Arena" is a scene the engine could load, so this shows that
        // the load was never begun.
        EXPECT_EQ(Active(), first) << c.what;
    }
    loader->LoadScene("Lobby");  // the game goes on
    world.Step(8);
    EXPECT_EQ(Active(), "Lobby");
}

}  // namespace
