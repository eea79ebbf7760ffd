/*
 * Builds a bar of three tabs with images and pages, clicks them through their own handler and
 * compares colours, page visibility and the order of events. The listeners added in the fixture
 * write every event to one log, which the tests read as a sequence.
 */
#include "framework/layout/TabGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"

namespace game::Custom::UI {
namespace {

using engine::Color;

// Must equal the colours in the group's settings below, because ExpectSelected compares them
// exactly.
const Color kNormal{0.5f, 0.5f, 0.5f, 1};
const Color kActive{1, 0.8f, 0, 1};

// Three tabs, each with its image and its page, and a log of their events.
class TabGroupTest : public ::testing::Test {
protected:
    TabGroupTest() {
        engine::GameObject* bar = engine::GameObject::Create("Tabs");
        std::vector<TabButton*> made;
        for (int i = 0; i < 3; ++i) {
            engine::RectTransform* rect = engine::RectTransform::CreateObject("Tab " + std::to_string(i));
            auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
            engine::GameObject* page = engine::GameObject::Create("Page " + std::to_string(i));
            // The numbers in the settings are keys into the list of objects that follows: 1 is the
            // image and 2 the page.
            auto* tab = TestComponents::Add<TabButton>(*rect->GetGameObject(), R"({"image": 1, "targetObject": 2})",
                                                       {{1, image}, {2, page}});
            // `i` is captured by value, so each listener keeps the number of its own tab after the
            // loop moves on.
            tab->onTabSelected.AddListener([this, i] { events.push_back(std::to_string(i) + " selected"); });
            tab->onTabDeselected.AddListener([this, i] { events.push_back(std::to_string(i) + " deselected"); });
            tabs.push_back(tab);
            pages.push_back(page);
        }
        group = TestComponents::Add<TabGroup>(
            *bar, R"({"_normalColor": [0.5, 0.5, 0.5, 1], "_activeColor": [1, 0.8, 0, 1], "_tabButtons": [1, 2, 3]})",
            {{1, tabs[0]}, {2, tabs[1]}, {3, tabs[2]}});
        // The group is wired after its tabs were made: point them at it.
        for (TabButton* tab : tabs)
            TestComponents::Fill(*tab, R"({"_tabGroup": 1})", {{1, group}});
    }
    void Click(int tab) {
        engine::PointerEventData click;
        tabs[size_t(tab)]->OnPointerClick(click);
    }
    // Checks all three tabs, so a second tab left highlighted or a page left open fails too.
    void ExpectSelected(int selected) const {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "tab " << i);
            EXPECT_EQ(tabs[size_t(i)]->image->GetColor(), i == selected ? kActive : kNormal);
            EXPECT_EQ(pages[size_t(i)]->IsActiveSelf(), i == selected);
        }
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the lists that point to them.
    engine::testing::TestWorld world;
    std::vector<TabButton*> tabs;
    std::vector<engine::GameObject*> pages;
    TabGroup* group = nullptr;
    std::vector<std::string> events;
};

TEST_F(TabGroupTest, TheFirstTabIsSelectedQuietlyOnTheFirstFrame) {
    world.Step();
    ExpectSelected(0);
    EXPECT_TRUE(events.empty());
}

TEST_F(TabGroupTest, ClickingATabDeselectsTheLastAndShowsItsPage) {
    world.Step();
    Click(2);
    ExpectSelected(2);
    EXPECT_EQ(events, (std::vector<std::string>{"0 deselected", "2 selected"}));
}

TEST_F(TabGroupTest, ClickingTheSelectedTabAgainRaisesDeselectedThenSelected) {
    world.Step();
    Click(1);
    // Drops the events of the first click, \"0 deselected\" and \"1 selected\", so that only the
    // second click is compared.
    events.clear();
    Click(1);
    ExpectSelected(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1 deselected", "1 selected"}));
}

TEST_F(TabGroupTest, SelectAndDeselectRaiseOnlyTheButtonsOwnEvent) {
    world.Step();
    // Called directly, without the group, so the event is raised but tab 0 stays the selected one.
    tabs[2]->Select();
    tabs[0]->Deselect();
    EXPECT_EQ(events, (std::vector<std::string>{"2 selected", "0 deselected"}));
    ExpectSelected(0);
}

}  // namespace
}  // namespace game::Custom::UI
