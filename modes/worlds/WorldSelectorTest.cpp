// Travelling between worlds: the statuses, the gates and the list that show them, the way on from the win screen
// and the arrow that points at the gates after the finish.
#include "modes/worlds/WorldSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Localization.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/MathTestHelpers.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/testing/TestComponents.h"
#include "modes/checkpoints/Checkpoint.h"
#include "modes/testing/LevelRig.h"
#include "modes/worlds/GateGenerator.h"
#include "modes/worlds/NextLevel.h"
#include "modes/worlds/TutorialArrow.h"
#include "modes/worlds/WorldSelectorViewModel.h"
#include "skins/testing/SkinTestRig.h"

using namespace game;

namespace {

// The ad manager as a service, recording its calls.
struct ServiceAds : game::testing::RecordingAds, IGameService {
    void Initialize() override {}
};

// The same values as `_statusColors` in the row template below, listed in the order of the enum,
// so a row that took the wrong index shows a wrong colour.
const engine::Color kCurrentColor(0, 1, 0, 1), kTeleportColor(0, 0, 1, 1), kLockedColor(0.5f, 0.5f, 0.5f, 1);

// Common ground for the tests below. Open comes first, as it writes the data and starts the rig;
// MakeSelector follows, then MakeGates, which wires the `selector` member into the generator and
// so needs it to be set.
class WorldSelectorTest : public ::testing::Test {
protected:
    WorldSelectorTest() {
        ServiceLocator::Current()->Register<IIAPService>(store);
        ServiceLocator::Current()->Register<IAdManager>(ads);
    }

    // A classic database of `levels` entries, all playing one bare level.
    void Open(int levels, int currentWorld, const std::vector<int>& bestTimes = {}) {
        // One loop builds both lists, so the database and the checkpoint data agree on the number
        // of worlds. `worldIndex` counts from 1, and the comma goes before every entry but the
        // first.
        std::string entries, counts;
        for (int i = 1; i <= levels; ++i) {
            entries += std::string(i > 1 ? "," : "") + R"({"_resourcesPath": "Levels/Bare"})";
            counts +=
                std::string(i > 1 ? "," : "") + R"({"worldIndex": )" + std::to_string(i) + R"(, "checkpointCount": 2})";
        }
        rig.Write("Levels/LevelDatabase 1",
                  R"({"type": "LevelDatabase", "fields": {"_levelsByModePaths": {"ClassicObby": [)" + entries + "]}}}");
        rig.Write("CheckpointData", R"({"type": "CheckpointData", "fields": {"levels": [)" + counts + "]}}");
        rig.Write("Levels/Bare", R"({"objects": [{"name": "Bare", "components": [{"type": "LevelContext"}]}]})");
        rig.Start();
        // The current world and best times are set before any selector exists, because a selector
        // computes its statuses as soon as it is added.
        rig.levels->SetCurrentWorldByGameMode(GameModeType::ClassicObby, currentWorld);
        // The key has to match the one the selector builds from its prefix and the world number.
        // The value 41000 matters only in that it differs from NINE_NINES.
        for (int world : bestTimes)
            Save().Set("best-time-world-" + std::to_string(world), 41000);
    }
    SaveLoadService& Save() { return ServiceLocator::GetService<SaveLoadService>(); }

    WorldSelector* MakeSelector() {
        // Awake runs within AddComponent, so the statuses are ready on return without a step. An
        // owned pass must be in the store before this call to be noticed.
        selector = engine::GameObject::Create("World Selector")->AddComponent<WorldSelector>();
        return selector;
    }
    // Gates from a template with two colours and materials, 4 apart; the template's trigger sits on a child.
    GateGenerator* MakeGates() {
        engine::GameObject* templateObject = engine::GameObject::Create("Gate Template");
        // The text is parented before the volume, which makes it child 0; the colour test looks it
        // up by that index.
        engine::GameObject* text = engine::GameObject::Create("Text");
        text->GetTransform()->SetParent(templateObject->GetTransform());
        engine::GameObject* volume = engine::GameObject::Create("Volume");
        volume->GetTransform()->SetParent(templateObject->GetTransform());
        auto* label = text->AddComponent<engine::Text>();
        auto* trigger = volume->AddComponent<Trigger>();
        // The numbers in the JSON are keys into the map beside it: 1 is the label and 2 the
        // trigger.
        auto* gate = TestComponents::Add<WorldGate>(
            *templateObject, R"({"_text": 1, "_trigger": 2, "_colors": [[1, 0, 0, 1], [0, 1, 0, 1]]})",
            {{1, label}, {2, trigger}});
        templateObject->SetActive(false);
        auto* generator = TestComponents::Add<GateGenerator>(
            *engine::GameObject::Create("Gates"), R"({"_xOffset": 4, "_gatePrefab": 1, "_worldSelector": 2})",
            {{1, gate}, {2, selector}});
        // Moved before the first step. The gates are expected from here along x, at (0, 0, 100),
        // (4, 0, 100), (8, 0, 100) and so on.
        generator->GetTransform()->SetPosition(engine::Vector3(0, 0, 100));
        return generator;
    }
    // One letter for each world, in world order. The three names start with different letters, so
    // "TCLL" means world 1 can be travelled to, world 2 is current, and worlds 3 and 4 are locked.
    std::string Statuses() const {
        std::string letters;
        for (WorldButtonStatus status : selector->WorldStatuses())
            letters += ToString(status).front();
        return letters;
    }
    static std::vector<int> GateWorlds(const GateGenerator& generator, bool enterableOnly) {
        std::vector<int> worlds;
        for (const auto& ref : generator.Gates()) {
            const WorldGate* gate = ref.Get();
            // UpdateTrigger sets the active flag of the trigger's own object, so that flag tells
            // an open gate from a shut one.
            if (!enterableOnly || gate->GetTrigger()->GetGameObject()->IsActiveSelf()) worlds.push_back(gate->World());
        }
        return worlds;
    }
    int CurrentWorld() const { return rig.levels->GetCurrentWorldByGameMode(GameModeType::ClassicObby); }

    // Registered with the locator, so they outlive the rig.
    game::testing::FakeIAPService store;
    // Members are destroyed in reverse order of declaration, so both services have to stay above
    // `rig`.
    ServiceAds ads;
    game::testing::LevelRig rig;
    WorldSelector* selector = nullptr;
};

// `bestTimes` lists the worlds that have a time, and `statuses` is in the letter form of
// Statuses(). `gates` holds the worlds expected to have a gate, `enterable` those among them whose
// trigger is on.
struct StatusCase {
    const char* name;
    int levels, current;
    std::vector<int> bestTimes;
    bool pass;
    std::string statuses;
    std::vector<int> gates, enterable;
};

class WorldStatusTest : public WorldSelectorTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WorldStatusTest, StatusesDecideWhichGatesExistAndWhichCanBeEntered) {
    const StatusCase& c = GetParam();
    Open(c.levels, c.current, c.bestTimes);
    // Has to come before MakeSelector, whose Awake asks the store about the pass once.
    if (c.pass) store.owned.insert("world_pass");
    MakeSelector();
    GateGenerator* gates = MakeGates();
    rig.world.Step();
    EXPECT_EQ(Statuses(), c.statuses);
    EXPECT_EQ(GateWorlds(*gates, false), c.gates);
    EXPECT_EQ(GateWorlds(*gates, true), c.enterable);
    // Positions go by the index of the gate and not by its world, so the current world leaves no
    // gap: with world 3 current, world 4 has index 2 and stands at x = 8.
    for (size_t j = 0; j < gates->Gates().size(); ++j)
        EXPECT_TRUE(engine::mathtest::Near(gates->Gates()[j]->GetTransform()->GetPosition(),
                                           engine::Vector3(4.0f * float(j), 0, 100)));
}

// In the first case world 1 is open by rule, world 2 by the time on 1 and world 5 by the time on
// 4; world 4 stays locked because world 3 has no time. In the last case no world is current, so
// all twenty get a gate and only world 1 can be entered.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldStatusTest,
    ::testing::Values(StatusCase{"best_times_open_the_world_after_them",
                                 10,
                                 3,
                                 {1, 4},
                                 false,
                                 "TTCLTLLLLL",
                                 {1, 2, 4, 5, 6, 7, 8, 9, 10},
                                 {1, 2, 5}},
                      StatusCase{"the_pass_opens_every_other_world", 4, 2, {}, true, "TCTT", {1, 3, 4}, {1, 3, 4}},
                      StatusCase{"current_world_past_the_last_level",
                                 20,
                                 25,
                                 {},
                                 false,
                                 "TLLLLLLLLLLLLLLLLLLL",
                                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                 {1}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(WorldSelectorTest, ThePassBoughtWithTheSceneOpenOpensEveryGateAtOnce) {
    Open(6, 2, {});
    MakeSelector();
    GateGenerator* gates = MakeGates();
    rig.world.Step();
    // Pins the state before the pass: world 2 is current and has no gate, and worlds 3 to 6 are
    // locked.
    ASSERT_EQ(GateWorlds(*gates, true), (std::vector<int>{1}));
    // The gates follow through onStatusesUpdated within this call, so the checks need no step in
    // between.
    selector->ActivateWorldPass();
    EXPECT_EQ(Statuses(), "TCTTTT");
    EXPECT_EQ(GateWorlds(*gates, true), (std::vector<int>{1, 3, 4, 5, 6}));
}

TEST_F(WorldSelectorTest, GatesShowTheirWorldAndTakeColoursInTurnWhenTheyRunShort) {
    Open(5, 1, {});
    MakeSelector();
    GateGenerator* gates = MakeGates();
    rig.world.Step();
    ASSERT_EQ(gates->Gates().size(), 4u);
    // World 1 is current and has no gate, so the gates are for worlds 2, 3, 4 and 5, and index 2
    // is world 4.
    const WorldGate* world4 = gates->Gates()[2].Get();
    const auto* text =
        world4->GetGameObject()->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), engine::Localization::Get("World/World") + " 4");
    EXPECT_EQ(text->GetColor(), engine::Color(0, 1, 0, 1)) << "world 4 wraps to the second of two colours";
    // The log count is 1 although four gates were made, so the message must not come once for each
    // gate.
    EXPECT_EQ(rig.world.LogCount("GateGenerator: the gate template has colours or materials for fewer than 5 worlds"),
              1);
}

TEST_F(WorldSelectorTest, GoToWorldResetsTheRecordSavesTheWorldThenReloadsOnce) {
    Open(10, 3, {1, 4});
    // Gives world 5 progress to lose; without it the zero checks after the travel would pass even
    // if nothing were reset.
    rig.worlds->SetCurrentCheckpoint(5, 3, 12000, 2, false, IntNullable());
    MakeSelector();
    int changes = 0;
    selector->onChangeWorld.AddListener([&] { changes++; });
    // Zero and -1 lie below the first world and 11 just above the last of ten. A refused travel
    // must leave the saved world, the loader and the event untouched.
    for (int outside : {0, -1, 11})
        selector->GoToWorld(outside);
    EXPECT_EQ(CurrentWorld(), 3);
    EXPECT_FALSE(rig.loader->IsLoading());
    EXPECT_EQ(changes, 0);

    selector->GoToWorld(5);
    // No step has run since the call, so the reset, the saved world, the load request and the
    // event all belong to GoToWorld itself.
    EXPECT_EQ(CurrentWorld(), 5);
    EXPECT_EQ(rig.worlds->GetCurrentCheckpoint(5), 0);
    EXPECT_EQ(rig.worlds->GetTime(5), 0);
    EXPECT_TRUE(rig.loader->IsLoading());
    EXPECT_EQ(changes, 1);

    // While the scene loads another travel is dropped, and no change is reported for it.
    selector->GoToWorld(2);
    selector->ReloadWorld();
    // Still 5 and not 2, because GoToWorld looks at the loader before it writes the world.
    EXPECT_EQ(CurrentWorld(), 5);
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(rig.world.StepUntil([&] { return !rig.loader->IsLoading(); }, 60));
    EXPECT_EQ(rig.Active(), "Classic Obby World");
}

TEST_F(WorldSelectorTest, RowsShowTheWorldAndItsStatusAndTravelOnlyWhereAllowed) {
    Open(4, 2, {});
    MakeSelector();
    engine::GameObject* rowObject = engine::GameObject::Create("Row Template");
    auto* name = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* image = rowObject->AddComponent<engine::Image>();
    auto* button = rowObject->AddComponent<engine::Button>();
    // The name is parented before the label, so they are children 0 and 1, the order in which the
    // loop below reads them.
    name->GetTransform()->SetParent(rowObject->GetTransform());
    label->GetTransform()->SetParent(rowObject->GetTransform());
    auto* rowTemplate =
        TestComponents::Add<WorldRow>(*rowObject,
                                      R"({"_world": 1, "_buttonText": 2, "_buttonImage": 3, "_button": 4,
            "_statusColors": [[0, 1, 0, 1], [0, 0, 1, 1], [0.5, 0.5, 0.5, 1]]})",
                                      {{1, name}, {2, label}, {3, image}, {4, button}});
    auto* list = TestComponents::Add<WorldSelectorViewModel>(*engine::GameObject::Create("List"),
                                                             R"({"_worldSelector": 1, "_rowPrefab": 2})",
                                                             {{1, selector}, {2, rowTemplate}});
    rig.world.Step();
    ASSERT_EQ(list->Rows().size(), 4u);
    struct Expected {
        WorldButtonStatus status;
        engine::Color color;
    };
    // World 2 is current and there are no best times, so world 1 is open by rule and world 3 is
    // locked for want of a time on world 2.
    const std::vector<Expected> expected = {{WorldButtonStatus::Teleport, kTeleportColor},
                                            {WorldButtonStatus::Current, kCurrentColor},
                                            {WorldButtonStatus::Locked, kLockedColor},
                                            {WorldButtonStatus::Locked, kLockedColor}};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const WorldRow* row = list->Rows()[i].Get();
        EXPECT_EQ(row->GetTransform()->GetParent(), list->GetTransform());
        const auto* texts = row->GetTransform();
        EXPECT_EQ(texts->GetChild(0)->GetGameObject()->GetComponent<engine::Text>()->GetText(),
                  engine::Localization::Get("World/World") + " " + std::to_string(i + 1));
        EXPECT_EQ(texts->GetChild(1)->GetGameObject()->GetComponent<engine::Text>()->GetText(),
                  engine::Localization::Get(ToString(expected[i].status)));
        EXPECT_EQ(row->GetGameObject()->GetComponent<engine::Image>()->GetColor(), expected[i].color);
        EXPECT_EQ(row->Button()->GetInteractable(), expected[i].status == WorldButtonStatus::Teleport);
    }
    // A new best time on world 2 opens world 3's row.
    Save().Set("best-time-world-2", 30000);
    // Writing the save does not refresh anything by itself. The call recomputes the statuses, and
    // the row has to follow within it, as no step comes before the check.
    selector->UpdateStatuses();
    EXPECT_TRUE(list->Rows()[2]->Button()->GetInteractable());

    // Row 0 is world 1, which is open, so the press goes through the whole path: the button, the
    // selector, the saved world and the loader.
    list->Rows()[0]->Button()->Press();
    EXPECT_EQ(CurrentWorld(), 1);
    EXPECT_TRUE(rig.loader->IsLoading());
}

TEST_F(WorldSelectorTest, TheOfferPopupTravelsToTheWorldItNames) {
    Open(4, 1, {});
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    auto* title = engine::GameObject::Create("Title")->AddComponent<engine::Text>();
    auto* yes = engine::GameObject::Create("Yes")->AddComponent<engine::Button>();
    int stale = 0;
    // Stands for a listener left from before the offer; ShowOfferToGoToWorld has to drop it, so
    // its count stays at zero.
    yes->onClick.Add([&] { stale++; });
    // Built here and not by MakeSelector because the popup, title and button have to be wired in.
    // No step is needed before use, as Awake has already filled the statuses.
    selector = TestComponents::Add<WorldSelector>(*engine::GameObject::Create("World Selector"),
                                                  R"({"_offerPopup": 1, "_offerTitle": 2, "_yesButton": 3})",
                                                  {{1, popup}, {2, title}, {3, yes}});
    popup->SetActive(false);
    selector->ShowOfferToGoToWorld(2);
    EXPECT_TRUE(popup->IsActiveSelf());
    EXPECT_EQ(title->GetText(), engine::Localization::Get("Go to world", 2));
    // World 2 is Locked here, since world 1 has no best time, yet the press travels: GoToWorld
    // checks the range and the loader, not the status.
    yes->Press();
    EXPECT_EQ(stale, 0) << "earlier listeners of the yes button are removed";
    EXPECT_EQ(CurrentWorld(), 2);
    selector->HidefferToGoToWorld();
    EXPECT_FALSE(popup->IsActiveSelf());
}

// `flag` is the remote value and `loaded` tells whether the configuration counts as loaded;
// `toMenu` is the expected way on.
struct NextCase {
    const char* name;
    int world;
    bool flag, loaded;
    bool toMenu;
};

class NextLevelTest : public WorldSelectorTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelTest, GoesToTheMenuAfterWorldOneOnlyWhenTheRemoteSaysSo) {
    const NextCase& c = GetParam();
    Open(10, c.world, {});
    // Puts progress on the next world, so that the last check of the test sees it cleared and not
    // merely absent.
    rig.worlds->SetCurrentCheckpoint(c.world + 1, 2, 9000, 1, false, IntNullable());
    rig.remote.bools["go_to_main_menu_after_first_level"] = c.flag;
    rig.remote.loaded = c.loaded;
    MakeSelector();
    auto* next = TestComponents::Add<NextLevel>(*engine::GameObject::Create("Next"), R"({"_worldSelector": 1})",
                                                {{1, selector}});
    rig.world.Step();
    // Drops the calls recorded while the rig started, so the first entry left comes from
    // GoToNextWorld.
    ads.calls.clear();
    next->GoToNextWorld();
    ASSERT_FALSE(ads.calls.empty());
    EXPECT_EQ(ads.calls.front().first, "interstitial change_level");
    ASSERT_TRUE(rig.world.StepUntil([&] { return !rig.loader->IsLoading(); }, 60));
    if (c.toMenu) {
        EXPECT_EQ(rig.Active(), "Main Menu");
        // The way to the menu leaves the saved world as it was.
        EXPECT_EQ(CurrentWorld(), c.world);
    } else {
        EXPECT_EQ(rig.Active(), "Classic Obby World");
        EXPECT_EQ(CurrentWorld(), c.world + 1);
        EXPECT_EQ(rig.worlds->GetCurrentCheckpoint(c.world + 1), 0) << "the next world starts over";
    }
}

// Only the first case meets all the conditions: world 1, flag on, configuration loaded. Each of
// the others changes one of them and must lead to the next world.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelTest,
                         ::testing::Values(NextCase{"world_1_flag_on", 1, true, true, true},
                                           NextCase{"world_1_flag_off", 1, false, true, false},
                                           NextCase{"world_1_not_loaded", 1, true, false, false},
                                           NextCase{"world_2_flag_on", 2, true, true, false}),
                         [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

class TutorialArrowTest : public WorldSelectorTest {
protected:
    TutorialArrow* MakeArrow(GateGenerator* gates) {
        engine::GameObject* cp = engine::GameObject::Create("Last Checkpoint");
        last = cp->AddComponent<Checkpoint>();
        auto* manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        // With a single checkpoint in the list, that one is also the last, the one the arrow
        // subscribes to.
        manager->SetupCheckpoints({engine::Ref<Checkpoint>(last)});
        rider = engine::GameObject::Create("Rider")->GetTransform();
        rider->SetPosition(engine::Vector3(0, 1, 90));
        // The rider is wired in directly, so FindPlayer finds `_player` set and does not ask for a
        // PlayerService.
        return TestComponents::Add<TutorialArrow>(*engine::GameObject::Create("Arrow"),
                                                  R"({"_checkpointsManager": 1, "_gateGenerator": 2, "_player": 3})",
                                                  {{1, manager}, {2, gates}, {3, rider}});
    }
    Checkpoint* last = nullptr;
    engine::Transform* rider = nullptr;
};

TEST_F(TutorialArrowTest, PointsFromTheRiderToTheFirstGateOnceTheLastCheckpointIsReached) {
    // With world 2 of 3 current, the gates are for worlds 1 and 3, and the first stands at (0, 0,
    // 100).
    Open(3, 2, {});
    MakeSelector();
    GateGenerator* gates = MakeGates();
    TutorialArrow* arrow = MakeArrow(gates);
    rig.world.Step();
    EXPECT_FALSE(arrow->GetGameObject()->IsActiveSelf());

    // Enable ignores the number, so the 1 has no bearing on the result.
    last->onReached.Invoke(1);
    ASSERT_TRUE(arrow->GetGameObject()->IsActiveSelf());
    rig.world.Step();
    // The arrow stood at the origin: the gate of world 1 lies 100 ahead, so the arrow keeps its full size.
    EXPECT_TRUE(engine::mathtest::Near(arrow->GetTransform()->GetPosition(), rider->GetPosition()));
    EXPECT_TRUE(engine::mathtest::Near(arrow->GetTransform()->GetLocalScale(), engine::Vector3(0.6f, 0.6f, 0.6f)));
    // From (3, 1, 96) the gate at (0, 0, 100) lies ahead, to the left and below.
    rider->SetPosition(engine::Vector3(3, 1, 96));
    // Two steps are needed: the first still aims from the old place and then moves the arrow to
    // the rider, the second aims and scales from the new one. The flat offset (-3, 0, 4) has
    // length 5, which gives (-0.6, 0, 0.8).
    rig.world.Step(2);
    const engine::Vector3 forward = arrow->GetTransform()->GetForward();
    EXPECT_TRUE(engine::mathtest::Near(forward, engine::Vector3(-0.6f, 0, 0.8f))) << "turned about the vertical only";
    // d² = 9 + 1 + 16 = 26: still full size. Within 3 units it shrinks: from (0, 1, 99), d² = 2.
    EXPECT_NEAR(arrow->GetTransform()->GetLocalScale().x, 0.6f, 1e-4f);
    rider->SetPosition(engine::Vector3(0, 1, 99));
    rig.world.Step(2);
    // The scale counts height as well: 1 up and 1 along give 2, and 2 / 15 is about 0.133. By flat
    // distance alone it would be 1 / 15.
    EXPECT_NEAR(arrow->GetTransform()->GetLocalScale().x, 2.0f / 15.0f, 1e-4f);
}

TEST_F(TutorialArrowTest, ScaleShrinksOnlyNearTheTarget) {
    // 3 / 15 = 0.2 lies below the cap, 9 / 15 = 0.6 just meets it, and 400 / 15, about 26.7, is
    // cut to 0.6.
    for (auto [sqrDistance, scale] : std::vector<std::pair<float, float>>{{0, 0}, {3, 0.2f}, {9, 0.6f}, {400, 0.6f}})
        EXPECT_NEAR(TutorialArrow::ScaleFor(sqrDistance), scale, 1e-5f) << sqrDistance;
}

TEST_F(TutorialArrowTest, StaysHiddenWithoutAGate) {
    // The only world is the current one, so no gate is made, and Enable returns before it would
    // switch the arrow on.
    Open(1, 1, {});
    MakeSelector();
    GateGenerator* gates = MakeGates();
    TutorialArrow* arrow = MakeArrow(gates);
    rig.world.Step();
    ASSERT_TRUE(gates->Gates().empty());
    last->onReached.Invoke(1);
    rig.world.Step();
    EXPECT_FALSE(arrow->GetGameObject()->IsActiveSelf());
}

}  // namespace
