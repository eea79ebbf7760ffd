// The version label shows "v" and the shipped version.
#include "framework/settings/CurrentVersionView.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "framework/testing/TestFields.h"

using namespace game;

TEST(CurrentVersionViewTest, ShowsTheShippedVersionAfterAV) {
    engine::testing::TestWorld world;
    const std::string version = CurrentVersionView::GetVersion();
    ASSERT_FALSE(version.empty());
    // The search covers the whole string, so it also rules out a blank inside the version, which
    // GetVersion would leave in place.
    EXPECT_EQ(version.find_first_of("\r\n "), std::string::npos);
    auto* label = engine::GameObject::Create("Version")->AddComponent<engine::Text>();
    // The 1 in the JSON is an id that the list after it maps to the label.
    game::testing::AddWithFields<CurrentVersionView>("Version view", R"({"_text": 1})", {{1, label}});
    world.Step();
    EXPECT_EQ(label->GetText(), "v" + version);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
