// Scene files name the presentation components (UI animations, sprite effects, layout helpers) and nothing in
// code refers to most of them: their registrations alone make them known.
#include <gtest/gtest.h>

#include "engine/data/ComponentRegistry.h"

namespace game {
namespace {

// Scene files name these components exactly so, misspellings included.
TEST(PresentationContentTypesTest, ScenesFindEveryPresentationComponentByItsName) {
    // Plain strings, with no component header included, so a class that is renamed or whose
    // registration is not linked in shows up here as a failed lookup. A component missing from
    // this list goes unnoticed, so add new ones by hand.
    const char* names[] = {"PulseAnimation",
                           "MoveAnimation",
                           "RigidbodyMoveAnimation",
                           "RotateAnimation",
                           "RotateAroundAnimation",
                           "AlphaAnimation",
                           "ButtonAnimation",
                           "GroupAlphaAnimation",
                           "KnifeAnimation",
                           "ThereAreNoAdsAnimaton",
                           "TwixoAnimation",
                           "PickupBikeAnimation",
                           "RewardInChainView",
                           "RewardChainAnimation",
                           "SpriteLuminosityNormalizer",
                           "SpriteShineAnimation",
                           "SpriteOutline",
                           "PatternScroller",
                           "BackgroundScroller",
                           "SparkleGenerator",
                           "AdaptiveGridLayoutController",
                           "FlexibleCellSize",
                           "ObjectAligner",
                           "TabGroup",
                           "TabButton",
                           "ScrollRectAnimProxy",
                           "FitModelsByAspectFOV",
                           "FitWorldContainerToCamera"};
    for (const char* name : names) {
        const engine::SerializedType* type = engine::ComponentRegistry::Find(name);
        // Stops the whole test at the first unknown name, since the next line dereferences the
        // type. Names further down are then not checked.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->Name(), name);
    }
    // The methods scene controls wire to.
    EXPECT_NE(engine::ComponentRegistry::Find("GroupAlphaAnimation")->FindMethod("Fade"), nullptr);
    // Find's result is used without a null check in these lines: the types they name are all in
    // the list above, and the test would have ended there had one been missing.
    EXPECT_NE(engine::ComponentRegistry::Find("TwixoAnimation")->FindMethod("OnePulse"), nullptr);
    EXPECT_NE(engine::ComponentRegistry::Find("ThereAreNoAdsAnimaton")->FindMethod("Play"), nullptr);
    EXPECT_NE(engine::ComponentRegistry::Find("SpriteOutline")->FindMethod("EnableOutline"), nullptr);
    // A method is looked up by its text too, so renaming one means changing its registration, the
    // scenes wired to it and the string here together.
    EXPECT_NE(engine::ComponentRegistry::Find("TabGroup")->FindMethod("OnTabSelected"), nullptr);
}

}  // namespace
}  // namespace game
