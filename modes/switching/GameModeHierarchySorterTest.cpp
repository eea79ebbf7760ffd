// The menu's mode list on its first frame: locked modes first, open ones after, each in priority order, and the
// block of the mode just left hidden.
#include "modes/switching/GameModeHierarchySorter.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "engine/data/Json.h"
#include "engine/scene/SceneLoader.h"
#include "modes/testing/ModeSwitchRig.h"

using namespace game;

namespace {

// A list of four children, the last of which takes no part; `map` is the sorter's block map.
engine::Json MenuList(const engine::Json& map) {
    // The children start in the reverse of the priority order with Other in front, so an expected
    // order cannot come from the scene as built. No map names Other's id. The None block is a
    // second root object outside the list, so it can be hidden without showing up in Order().
    return {{"objects",
             {{{"name", "Modes"},
               {"components",
                {{{"type", "GameModeHierarchySorter"},
                  {"fields", {{"_priorityOrder", {"RedLight", "Avalanche", "JumpRope"}}, {"_map", map}}}}}},
               {"children",
                {{{"id", "other"}, {"name", "Other"}},
                 {{"id", "jump"}, {"name", "JumpRope"}},
                 {{"id", "avalanche"}, {"name", "Avalanche"}},
                 {{"id", "red"}, {"name", "RedLight"}}}}},
              {{"id", "none"}, {"name", "None"}}}}};
}

// Keys are mode names and values are the object ids used in MenuList.
const engine::Json kFullMap = {{"None", "none"}, {"RedLight", "red"}, {"Avalanche", "avalanche"}, {"JumpRope", "jump"}};

class GameModeHierarchySorterTest : public ::testing::Test, protected game::testing::ModeSwitchRig {
protected:
    // Registers the menu scene with the list.
    void MenuWith(const engine::Json& map) {
        // The builder runs later, when the menu scene is loaded, so it captures the document by
        // value; this local is gone by then.
        const engine::Json document = MenuList(map);
        engine::SceneManager::RegisterScene(GameModeManager::MAIN_MENU_SCENE, [document](engine::Scene& scene) {
            engine::LoadContext context("Main Menu");
            return engine::SceneLoader::BuildScene(document, scene, context);
        });
    }
    // The list's children in order, with the hidden ones marked.
    static std::vector<std::string> Order() {
        std::vector<std::string> names;
        engine::Transform* list = engine::GameObject::Find("Modes")->GetTransform();
        for (int i = 0; i < list->GetChildCount(); ++i) {
            engine::GameObject* child = list->GetChild(i)->GetGameObject();
            // The object's own active flag is read, so a hidden parent would not mark the child.
            names.push_back(child->GetName() + (child->IsActiveSelf() ? "" : " (hidden)"));
        }
        return names;
    }
};

}  // namespace

// The third row has JumpRope both locked and bought: buying is enough to count as open, so
// RedLight is the one block in the first group.
TEST_F(GameModeHierarchySorterTest, LockedModesComeFirstThenOpenOnesEachInPriorityOrder) {
    const struct {
        const char* name;
        std::set<GameModeType> locked, bought;
        std::vector<std::string> order;
    } cases[] = {
        {"only Avalanche open",
         {GameModeType::RedLight, GameModeType::JumpRope},
         {},
         {"RedLight", "JumpRope", "Avalanche", "Other"}},
        {"all open", {}, {}, {"RedLight", "Avalanche", "JumpRope", "Other"}},
        {"a locked mode that is bought is open",
         {GameModeType::RedLight, GameModeType::JumpRope},
         {GameModeType::JumpRope},
         {"RedLight", "Avalanche", "JumpRope", "Other"}},
    };
    MenuWith(kFullMap);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sorter reads these sets once, on its first frame, so they have to be in place before
        // the menu is loaded. Each pass loads it again and gets a fresh list.
        states->locked = c.locked;
        states->bought = c.bought;
        BackToMenu();
        EXPECT_EQ(Order(), c.order);
        // No mode was entered, so the current type is None and the map leads to this block. Find
        // is expected to miss an inactive object.
        EXPECT_FALSE(engine::GameObject::Find("None")) << "the empty block of the menu itself is hidden";
    }
}

// Avalanche keeps its place in the order although it is hidden: hiding and sorting are separate
// steps, and the sort does not skip inactive blocks.
TEST_F(GameModeHierarchySorterTest, TheBlockOfTheModeJustLeftIsHidden) {
    MenuWith(kFullMap);
    RegisterScene("Avalanche");
    Enter(GameModeType::Avalanche);
    BackToMenu();
    EXPECT_EQ(Order(), (std::vector<std::string>{"RedLight", "Avalanche (hidden)", "JumpRope", "Other"}));
}

// This map has no entry for ClassicObby, so the lookup of the mode just left finds nothing. The
// locked Avalanche must still move to the front.
TEST_F(GameModeHierarchySorterTest, AModeWithoutABlockHidesNothingAndTheListIsStillOrdered) {
    MenuWith({{"RedLight", "red"}, {"Avalanche", "avalanche"}, {"JumpRope", "jump"}});
    states->locked = {GameModeType::Avalanche};
    RegisterScene("Classic Obby World");
    Enter(GameModeType::ClassicObby);
    // Errors from entering the mode are dropped here, so the last check covers the way back to the
    // menu.
    world.ClearLog();
    BackToMenu();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Avalanche", "RedLight", "JumpRope", "Other"}));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}
