// The QA console without an advertising service (as in any scene before the boot scene made one): each button
// writes its lines and nothing else happens, the state text, the age-group reset and the event system it brings.
#include "telemetry/qa/QAConsoleUI.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/EventSystem.h"
#include "monetization/ads/AdMobService.h"

namespace game {
namespace {

// Each name is used three ways: as a field of the console, as the id that field refers to, and as
// the child object that Press looks up. The names must therefore match the registered fields.
const char* const kButtons[] = {"btnShowBannerTop", "btnHideBanner",       "btnShowMREC",
                                "btnHideMREC",      "btnShowInterstitial", "btnShowRewarded",
                                "btnResetSaves",    "btnResetConsent",     "btnCheckUpdate"};

// Builds a console from generated JSON, with a child button for each name and a child text for the
// state. Frames last 0.25 seconds, so a whole second is exactly four of them.
class QAConsoleUITest : public ::testing::Test {
protected:
    QAConsoleUITest() : world(engine::testing::TestWorld::FrameStep(0.25)) {
        std::string fields, children;
        for (const char* name : kButtons) {
            // The comma at the end is needed, since another entry follows: stateText closes the
            // list of fields and State the list of children.
            fields += std::string("\"") + name + "\": \"" + name + "\", ";
            children += std::string("{\"name\": \"") + name + "\", \"components\": [{\"type\": \"Button\", \"id\": \"" +
                        name + "\"}]}, ";
        }
        engine::Json content =
            engine::ParseJson(R"({"objects": [{"name": "Console", "components": [{"type": "QAConsoleUI", "fields": {)" +
                              fields + R"("stateText": "state"}}], "children": [)" + children +
                              R"({"name": "State", "components": [{"type": "Text", "id": "state"}]}]}]})");
        engine::LoadContext context("console.json");
        engine::GameObject* root = engine::GameObject::Create("Root");
        console = engine::SceneLoader::BuildTemplate(content, *root->GetTransform(), context, "Console");
        EXPECT_EQ(context.ErrorCount(), 0);
        // This frame lets the console start and attach its handlers. The log is cleared only
        // afterwards, so each test sees just the lines it causes.
        world.Step();
        world.ClearLog();
    }

    // Raises the click event directly, with no pointer involved. The name must be one from the
    // list above, because the result of Find is used unchecked.
    void Press(const char* button) {
        console->GetTransform()->Find(button)->GetGameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Keeps the messages in log order and drops everything else about an entry, so tests can
    // compare whole lists.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : world.Log())
            out.push_back(e.message);
        return out;
    }
    std::string State() const {
        return console->GetTransform()->Find("State")->GetGameObject()->GetComponent<engine::Text>()->GetText();
    }

    engine::testing::TestWorld world;
    engine::GameObject* console = nullptr;
};

TEST_F(QAConsoleUITest, EachButtonOnlyLogsItsLinesWithoutAService) {
    // The expected lines below hold only without a service, so the test stops here if one exists.
    ASSERT_EQ(AdMobService::Instance(), nullptr);
    // The banner and medium rectangle buttons say nothing about the missing service, while the
    // interstitial and rewarded ones name it. btnResetSaves is left to its own test.
    struct Case {
        const char* button;
        std::vector<std::string> lines;
    } cases[] = {
        {"btnShowBannerTop", {"Show Banner (Top)"}},
        {"btnHideBanner", {"Hide Banner"}},
        {"btnShowMREC", {"Show MREC (BottomRight)"}},
        {"btnHideMREC", {"Hide MREC"}},
        {"btnShowInterstitial", {"Try Show Interstitial", "AdMobService == null"}},
        {"btnShowRewarded", {"Try Show Rewarded", "AdMobService == null"}},
        {"btnResetConsent", {"Reset UMP consent and re-request", "AdMobConsent not found in scene"}},
        {"btnCheckUpdate", {"CheckForUpdate()", "AppUpdateService not found"}},
    };
    for (const Case& c : cases) {
        world.ClearLog();
        Press(c.button);
        // Anything a press logged a frame late would show up here and break the exact comparison.
        // The eight rows also add up to 2 seconds, so the repeating refresh runs in between and
        // must log nothing.
        world.Step();
        EXPECT_EQ(Messages(), c.lines) << c.button;
    }
    EXPECT_TRUE(world.Errors().empty());
}

TEST_F(QAConsoleUITest, TheConsoleBringsAnEventSystemToASceneWithout) {
    // The fixture adds no event system, and this is the name Awake gives to the one it creates.
    EXPECT_NE(engine::GameObject::Find("EventSystem"), nullptr);
    EXPECT_NE(engine::GameObject::FindObjectOfType<engine::EventSystem>(), nullptr);
}

TEST_F(QAConsoleUITest, TheStateTextEndsWithTheAgeGroupOrNotSelectedAndRefreshesEverySecond) {
    engine::PlayerPrefs::DeleteKey("age_group");
    // The first refresh is due half a second after Start and later ones a second apart, so a step
    // of one second takes in a refresh.
    world.StepSeconds(1.0);
    EXPECT_EQ(State(),
              "Consent CanRequestAds: False\nInterstitial ready: False\nRewarded ready: False\n"
              "Age group: (not selected)");
    // The key is written out here, so a change of AgeGatePopup::Key makes this test fail.
    engine::PlayerPrefs::SetString("age_group", "age_18");
    world.StepSeconds(1.0);
    EXPECT_TRUE(State().ends_with("\nAge group: age_18")) << State();
}

TEST_F(QAConsoleUITest, ResettingSavesDeletesOnlyTheAgeGroup) {
    engine::PlayerPrefs::SetString("age_group", "age_18");
    // An unrelated key that would be lost if the reset cleared all preferences.
    engine::PlayerPrefs::SetInt("coins", 40);
    Press("btnResetSaves");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("age_group"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coins"), 40);
    // The button writes its one line and nothing more.
    ASSERT_EQ(Messages().size(), 1u);
}

}  // namespace
}  // namespace game
