// The age gate with the shipped popup: shown once, only where required, and a choice is stored straight in the
// preferences store, announced once and closes the popup.
#include "monetization/agegate/AgeGateService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/testing/TestFields.h"
#include "monetization/agegate/AgeGatePopup.h"

using namespace game;
using engine::PlayerPrefs;

namespace {

// The path points at the real popup template, so these tests also depend on the child names inside
// it.
constexpr const char* kRequired = R"({"requireAgeGate": true, "popupPrefab": {"file": "templates/AgeGatePopup.json"}})";
constexpr const char* kNotRequired =
    R"({"requireAgeGate": false, "popupPrefab": {"file": "templates/AgeGatePopup.json"}})";

// Adds a service with the given JSON fields and steps one frame so that its Start runs. Each call
// adds another service, so a second call in the same world plays the part of a later start.
AgeGateService* StartService(engine::testing::TestWorld& world, const char* fields) {
    auto* service = game::testing::AddWithFields<AgeGateService>("AgeGateService", fields);
    world.Step();
    return service;
}

// Null when the world holds no popup, which is how the tests tell that the gate is hidden or
// closed.
AgeGatePopup* Popup() {
    return engine::GameObject::FindObjectOfType<AgeGatePopup>();
}

// Looks the button up by path, for example "Panel/under13". Gives null when the child or its
// Button is missing, so callers assert before they press.
engine::Button* ButtonOf(AgeGatePopup& popup, const std::string& name) {
    engine::Transform* button = popup.GetGameObject()->GetTransform()->Find("Panel/" + name);
    return button ? button->GetGameObject()->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

TEST(AgeGateServiceTest, TheGateShowsOnlyWhenRequiredAndNoGroupWasChosen) {
    struct Case {
        const char* fields;
        const char* stored;
        bool shown;
    };
    const Case cases[] = {
        {kNotRequired, nullptr, false},
        {kNotRequired, "age_18", false},
        {kRequired, "age_18", false},
        {kRequired, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " stored " + (c.stored ? c.stored : "nothing"));
        // A new world for each case keeps stored answers apart: the last case expects an empty
        // store right after one that stored "age_18".
        engine::testing::TestWorld world;
        if (c.stored) PlayerPrefs::SetString(AgeGatePopup::Key, c.stored);
        StartService(world, c.fields);
        EXPECT_EQ(Popup() != nullptr, c.shown);
        EXPECT_TRUE(world.Errors().empty());
    }
}

TEST(AgeGateServiceTest, AChoiceIsStoredDirectlyAnnouncedOnceAndClosesTheGateForGood) {
    // Pairs a button's name with the group it stores. The two differ in wording: "over16" stores
    // "age_16_17", because 18 and up has a button of its own.
    const std::pair<const char*, const char*> buttons[] = {
        {"under13", "age_under13"}, {"between13and15", "age_13_15"}, {"over16", "age_16_17"}, {"over18", "age_18"}};
    for (const auto& [button, group] : buttons) {
        SCOPED_TRACE(button);
        engine::testing::TestWorld world;
        // An unrelated key, checked again after the choice to show that storing the answer leaves
        // other data as it was.
        PlayerPrefs::SetInt("save-ID", 7);
        std::vector<std::string> announced;
        // OnAgeChosen is static and outlives the world, while the listener holds a reference to
        // the local `announced`. It has to be removed before this iteration ends, or the next one
        // would call into a dead vector.
        const engine::EventToken token =
            AgeGatePopup::OnAgeChosen.Add([&](const std::string& value) { announced.push_back(value); });
        StartService(world, kRequired);
        AgeGatePopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        engine::Button* pressed = ButtonOf(*popup, button);
        // A button of a different group than the pressed one, so a second press that wrongly
        // counted would show up as another stored value and a second announcement.
        engine::Button* other = ButtonOf(*popup, std::string(button) == "over18" ? "under13" : "over18");
        ASSERT_NE(pressed, nullptr);
        ASSERT_NE(other, nullptr);
        pressed->Press();
        other->Press();  // the popup is still there until the frame ends: this press changes nothing
        AgeGatePopup::OnAgeChosen.Remove(token);

        EXPECT_EQ(PlayerPrefs::GetString(AgeGatePopup::Key), group);
        EXPECT_EQ(PlayerPrefs::GetInt("save-ID"), 7) << "not a save of the game's data";
        EXPECT_EQ(announced, std::vector<std::string>{group});
        // The popup's destruction completes with the frame, so its absence can be checked only
        // after this step.
        world.Step();
        EXPECT_EQ(Popup(), nullptr);
        // Same world, key still stored: the new service finds a selection and returns before it
        // creates anything.
        StartService(world, kRequired);
        EXPECT_EQ(Popup(), nullptr) << "the next start shows no gate";
        EXPECT_TRUE(world.Errors().empty());
    }
}

TEST(AgeGateServiceTest, ASceneWithoutAnEventSystemGetsOneForThePopup) {
    for (bool hasOne : {false, true}) {
        SCOPED_TRACE(hasOne ? "with an event system" : "without");
        engine::testing::TestWorld world;
        // Named differently from the object the service creates, so a search for "EventSystem"
        // tells whether the service added one: found when hasOne is false, not found when it is
        // true.
        if (hasOne) engine::GameObject::Create("Scene Events")->AddComponent<engine::EventSystem>();
        StartService(world, kRequired);
        EXPECT_EQ(engine::GameObject::Find("EventSystem") != nullptr, !hasOne);
        ASSERT_NE(engine::EventSystem::current(), nullptr);
        ASSERT_NE(Popup(), nullptr);
    }
    // With the gate not required, Start returns ahead of the event system step, so the scene gains
    // no object at all.
    engine::testing::TestWorld world;
    StartService(world, kNotRequired);
    EXPECT_EQ(engine::GameObject::Find("EventSystem"), nullptr) << "no gate, no event system";
}

TEST(AgeGateServiceTest, AGateWithoutItsPopupTemplateSaysSoAndShowsNothing) {
    engine::testing::TestWorld world;
    // Leaving popupPrefab out of the JSON keeps the reference empty, which leads Start to its
    // single error and an early return.
    StartService(world, R"({"requireAgeGate": true})");
    EXPECT_EQ(Popup(), nullptr);
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("popupPrefab is not set"), std::string::npos);
}
