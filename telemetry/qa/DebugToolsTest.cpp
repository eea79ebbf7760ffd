// The developer tools other code relies on: the integer editor of the debug bindings, the stage timer, the bonus
// grant, the test crash reaching the crash reporter, the rider colour cycler and the image download check.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"
#include "player/testing/BonusRig.h"
#include "sdk/analytics/Crashlytics.h"
#include "skins/testing/SkinSwapRig.h"
#include "telemetry/qa/CharacterColorChanger.h"
#include "telemetry/qa/DebugBonuses.h"
#include "telemetry/qa/DebugValueEditor.h"
#include "telemetry/qa/StageTimer.h"

namespace game {
namespace {

// Built under an inactive root, so that the tool wakes with its references in place, as an instance would.
engine::GameObject* Build(const char* json) {
    engine::LoadContext context("tool.json");
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->SetActive(false);
    engine::GameObject* built =
        engine::SceneLoader::BuildTemplate(engine::ParseJson(json), *root->GetTransform(), context, "Tool");
    // An EXPECT, so a load error marks the test as failed but the object is still activated and
    // returned.
    EXPECT_EQ(context.ErrorCount(), 0);
    root->SetActive(true);
    return built;
}

// Holds one editor with its input field as a child object and collects what the editor submits.
// The world is a member, so it exists before the constructor body creates objects in it.
class DebugValueEditorTest : public ::testing::Test {
protected:
    DebugValueEditorTest() {
        engine::GameObject* tool = Build(R"({"objects": [
            {"name": "Coins", "components": [{"type": "DebugValueEditor", "fields": {"_inputField": "field"}}],
             "children": [{"name": "Field", "components": [{"type": "InputField", "id": "field"}]}]}]})");
        editor = tool->GetComponent<DebugValueEditor>();
        field = tool->GetTransform()->Find("Field")->GetGameObject()->GetComponent<engine::InputField>();
        editor->OnValueSubmitted.Add([this](int value) { submitted.push_back(value); });
        world.Step();
    }
    void Click() {
        // The null argument does no harm here, because the editor's click handler ignores its
        // event data.
        engine::PointerEventData click(nullptr);
        editor->OnPointerClick(click);
    }

    engine::testing::TestWorld world;
    DebugValueEditor* editor = nullptr;
    engine::InputField* field = nullptr;
    std::vector<int> submitted;
};

TEST_F(DebugValueEditorTest, TheFieldStartsHiddenForIntegersAndAClickShowsItEmpty) {
    EXPECT_FALSE(field->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(field->GetContentType(), engine::InputField::ContentType::IntegerNumber);
    // Some text goes in first, so that the empty text checked below can only come from the click.
    field->SetTextWithoutNotify("17");
    Click();
    EXPECT_TRUE(field->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(field->GetText(), "");
}

TEST_F(DebugValueEditorTest, OnlyA32BitIntegerIsSubmittedAndTheFieldHidesEitherWay) {
    // The rows sit on the edges of the accepted range: 2147483647 is the largest 32-bit integer
    // and one more is refused. The smallest is written as -2147483647 - 1 because the literal
    // 2147483648 does not fit an int. The other refused rows are trailing letters, no text at all
    // and a leading space.
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"-5", -5},
        {"12a", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {" 3", std::nullopt},
    };
    for (const Case& c : cases) {
        submitted.clear();
        // The previous row left the field hidden. Without this click the hidden check below would
        // pass whatever the submit did.
        Click();
        field->onSubmit.Invoke(c.text);
        EXPECT_FALSE(field->GetGameObject()->IsActiveSelf()) << c.text;
        // A refused text must raise no event at all, so the expected list is empty rather than
        // holding a zero.
        EXPECT_EQ(submitted, c.value ? std::vector<int>{*c.value} : std::vector<int>{}) << c.text;
    }
    // Refusing a text is silent: it logs no error.
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(DebugValueEditorTest, LeavingTheFieldHidesIt) {
    Click();
    // The text is a valid integer on purpose: the empty list below then shows that leaving the
    // field drops the value instead of submitting it.
    field->onDeselect.Invoke("4");
    EXPECT_FALSE(field->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(submitted.empty());
}

TEST(StageTimerTest, ANewCheckpointLogsTheStageBeforeItWithTheSecondsSinceTheLastCheckpointOrDeath) {
    // Quarter-second frames turn step counts into exact times: 6 steps are 1.5 seconds and 2 steps
    // are 0.5.
    engine::testing::TestWorld world(engine::testing::TestWorld::FrameStep(0.25));
    engine::GameObject* player = engine::GameObject::Create("Player");
    auto* checkpoints = player->AddComponent<CheckpointInteractor>();
    auto* deaths = player->AddComponent<DangerZoneDetector>();
    engine::GameObject::Create("Timer")->AddComponent<StageTimer>();
    world.Step();
    checkpoints->onNewCheckpoint.Invoke(1);
    world.Step(6);
    // Reaching checkpoint 2 closes stage 1, so the logged number is one less than the
    // checkpoint's.
    checkpoints->onNewCheckpoint.Invoke(2);
    EXPECT_TRUE(world.LogContains("1 stage: 1.5 sec"));
    world.Step(8);
    // The death restarts the count. The 8 steps before it are dropped, so stage 2 is logged with
    // the 2 steps after it, 0.5 seconds, and not with all 10, which would be 2.5.
    deaths->onDied.Invoke();
    world.Step(2);
    checkpoints->onNewCheckpoint.Invoke(3);
    EXPECT_TRUE(world.LogContains("2 stage: 0.5 sec"));
}

TEST(DebugBonusesTest, AGrantGivesOneHundredSecondsOfTheBonus) {
    testing::BonusRig rig;
    engine::GameObject::Create("Debug")->AddComponent<DebugBonuses>()->AddBonus(BonusTag::Ghost);
    // The number is written out instead of taken from DebugBonuses::Seconds, so changing the
    // constant fails this test.
    EXPECT_EQ(rig.Get(BonusTag::Ghost).ActiveTimeInSeconds(), 100);
    // A second bonus that stays at zero shows that the grant follows the tag.
    EXPECT_EQ(rig.Get(BonusTag::Spring).ActiveTimeInSeconds(), 0);
}

TEST(TestCrasherTest, TheTestCrashReachesTheCrashReporterAsFatalAndTheFrameGoesOn) {
    engine::testing::TestWorld world;
    sdk::Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
    // The crash takes the route a scene would use: the button's onClick entry names the component
    // by its id and the method by its name.
    engine::GameObject* tool = Build(R"({"objects": [{"name": "Crash", "components": [
        {"type": "TestCrasher", "id": 1},
        {"type": "Button", "fields": {"onClick": [{"target": 1, "method": "Crash"}]}}]}]})");
    tool->GetComponent<engine::Button>()->onClick.Invoke();
    // Reaching the lines after this step is part of the test: an exception that escaped the click
    // or the frame would end it here.
    world.Step();
    // The switch is set through a static call and not through this world, so it is turned off
    // again for the tests that follow.
    sdk::Crashlytics::SetReportUncaughtExceptionsAsFatal(false);

    std::ifstream in(world.DataDir() / "crashes.jsonl");
    std::string line;
    // An ASSERT, because without a first line there is nothing to parse below.
    ASSERT_TRUE(std::getline(in, line));
    engine::Json crash = engine::ParseJson(line);
    EXPECT_EQ(crash["fatal"], true);
    EXPECT_NE(crash["message"].get<std::string>().find("test exception please ignore"), std::string::npos);
}

TEST(RequestTestTest, OnItsFirstFrameTheToolShowsThePictureAtItsAddress) {
    engine::testing::TestWorld world;
    // Four opaque green pixels, to match the 2 by 2 size given to the encoder.
    const std::vector<engine::Color32> pixels(4, engine::Color32(0, 255, 0, 255));
    engine::Screenshot::WriteFile(world.DataDir() / "pic.png", engine::Screenshot::EncodePNG(2, 2, pixels));
    // The second address names a file that is not written, so that row takes the failure path.
    struct Case {
        std::string url;
        bool shown;
    } cases[] = {{"file://" + (world.DataDir() / "pic.png").string(), true},
                 {"file://" + (world.DataDir() / "none.png").string(), false}};
    for (const Case& c : cases) {
        // Both rows share one world; clearing the log makes the error count below belong to this
        // row alone.
        world.ClearLog();
        engine::GameObject* tool = Build((R"({"objects": [{"name": "Request", "components": [
            {"type": "Image", "id": "image"},
            {"type": "RequestTest", "fields": {"_image": "image", "url": ")" +
                                          c.url + R"("}}]}]})")
                                             .c_str());
        auto* image = tool->GetComponent<engine::Image>();
        // Building and activating the tool must not set the picture yet; that is left to the step
        // below.
        EXPECT_EQ(image->GetSprite(), nullptr) << "before its first frame";
        world.Step();
        EXPECT_EQ(image->GetSprite() != nullptr, c.shown) << c.url;
        // A failed load leaves the sprite null and logs exactly one error, while a good one logs
        // none.
        EXPECT_EQ(world.Errors().size(), c.shown ? 0u : 1u) << c.url;
    }
}

// Sets up a changer whose references are resolved from named local objects, with a paint material
// that the tests compare by pointer. The three colours are red, green and blue, in that order.
class CharacterColorChangerTest : public ::testing::Test {
protected:
    CharacterColorChangerTest() {
        // The rider on show is the fallback; give it a body to paint.
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->GetTransform()->SetParent(rig.fallbackRider->GetTransform(), false);
        body->AddComponent<engine::MeshRenderer>();
        vehicle = rig.MakeVehicle(true);
        paint = assets.Keep(engine::Material::Create(engine::Shader::Find("Standard")));
        engine::LoadContext locals("changer");
        // The names added here are the ones the field values below refer to.
        locals.AddLocal("controller", vehicle.controller);
        locals.AddLocal("paint", paint);
        changer = engine::GameObject::Create("Colours")->AddComponent<CharacterColorChanger>();
        testing::ReadSkinFields(*changer,
                                engine::Json{{"_skinChangeController", "controller"},
                                             {"_material", "paint"},
                                             {"_colors", engine::Json{"#FF0000", "#00FF00", "#0000FF"}}},
                                locals);
        rig.World().Step();
    }
    // The key state lives in the static input system, and a test may end with F still down, so it
    // is released here.
    ~CharacterColorChangerTest() override { engine::Input::System().SetKey(engine::KeyCode::F, false); }

    // One frame with the key down and one with it up, so that the next call is a new press and not
    // a held key.
    void PressF() {
        engine::Input::System().SetKey(engine::KeyCode::F, true);
        rig.World().Step();
        engine::Input::System().SetKey(engine::KeyCode::F, false);
        rig.World().Step();
    }
    // Gives null when the rider has no mesh renderer. The current rider itself is used unchecked,
    // so it has to exist before the call.
    engine::Material* RiderMaterial() const {
        auto* renderer =
            vehicle.controller->CurrentPlayer()->GetGameObject()->GetComponentInChildren<engine::MeshRenderer>();
        return renderer ? renderer->GetSharedMaterial() : nullptr;
    }

    testing::SkinSwapRig rig;
    engine::testing::TestAssets assets;
    testing::TestVehicle vehicle;
    engine::Material* paint = nullptr;
    CharacterColorChanger* changer = nullptr;
};

TEST_F(CharacterColorChangerTest, EachPressOfFPaintsTheRiderWithTheNextColourAndTheLastGoesBackToTheFirst) {
    ASSERT_NE(vehicle.controller->CurrentPlayer(), nullptr);
    EXPECT_NE(RiderMaterial(), paint) << "nothing before a press";
    // The list starts at green, the second configured colour, because the changer steps its index
    // before painting. Red, the first entry, comes third, and the fourth press wraps on to green
    // again.
    const engine::Color expected[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    for (const engine::Color& colour : expected) {
        PressF();
        EXPECT_EQ(RiderMaterial(), paint);
        EXPECT_EQ(paint->GetColor("_Color"), colour);
    }
    // Holding the key is one press.
    engine::Input::System().SetKey(engine::KeyCode::F, true);
    // Green is showing, so one press moves to blue. If each of the three frames counted, the
    // colour would go blue, red, green and end where it began, which the check below would catch.
    rig.World().Step(3);
    EXPECT_EQ(paint->GetColor("_Color"), engine::Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace game
