/*
 * Runs the component on an image inside a panel and reads the results back from the image's
 * material: tiling, angle and scroll offset. The fixture builds the scene, and each test varies
 * the wrap mode or the serialized fields through Make. Frames have a fixed length, so the expected
 * offsets are exact products of speed and time.
 */
#include "framework/effects/PatternScroller.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector2;
using engine::testing::TestWorld;

// A 200 × 100 panel with a pattern image inside; frames of 0.25 s.
class PatternScrollerTest : public ::testing::Test {
protected:
    // The component is added last because its Start looks for the raw image and its texture. The
    // pattern begins at 10 × 10, so a later 200 × 100 comes from the stretch over the panel.
    PatternScroller* Make(engine::TextureWrapMode wrap, const std::string& fields = "{}") {
        texture = assets.Keep(engine::ObjectStore::Create<engine::Texture2D>(4, 4));
        texture->SetName("Stripes");
        texture->SetWrapMode(wrap);
        panel = engine::RectTransform::CreateObject("Panel");
        panel->SetSizeDelta({200, 100});
        pattern = engine::RectTransform::CreateObject("Pattern", panel);
        pattern->SetSizeDelta({10, 10});
        image = pattern->GetGameObject()->AddComponent<engine::RawImage>();
        image->SetTexture(texture);
        return TestComponents::Add<PatternScroller>(*pattern->GetGameObject(), fields);
    }
    // Reads whatever material the image has now, which is the component's own once Start has run.
    float Value(int id) const { return image->GetMaterial()->GetFloat(id); }

    TestWorld world{TestWorld::FrameStep(0.25)};
    engine::testing::TestAssets assets;
    engine::Texture2D* texture = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::RectTransform* pattern = nullptr;
    engine::RawImage* image = nullptr;
};

TEST_F(PatternScrollerTest, CoversItsParentAndScrollsItsOwnPatternMaterialOnRealTime) {
    Make(engine::TextureWrapMode::Repeat);
    world.Step(4);
    EXPECT_EQ(pattern->GetAnchorMin(), Vector2(0, 0));
    EXPECT_EQ(pattern->GetAnchorMax(), Vector2(1, 1));
    EXPECT_EQ(pattern->GetRect().size(), Vector2(200, 100));
    engine::Material* material = image->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), engine::Shader::Find(PatternScroller::kDefaultShader));
    EXPECT_TRUE(material->GetMainTexture() == engine::TextureRef(texture));
    EXPECT_NEAR(Value(PatternScroller::AngleID), 250 * 3.14159265f / 180, 1e-5f);
    EXPECT_FLOAT_EQ(Value(PatternScroller::TilingXID), 100);  // tiles of 2
    EXPECT_FLOAT_EQ(Value(PatternScroller::TilingYID), 50);
    EXPECT_FLOAT_EQ(Value(PatternScroller::ScrollID), 5);  // one second at 5
    // Update adds unscaled time, so four more frames still add 4 × 0.25 × 5 = 5.
    engine::Time::SetTimeScale(0);
    world.Step(4);
    EXPECT_FLOAT_EQ(Value(PatternScroller::ScrollID), 10) << "it keeps moving while the game is paused";
    EXPECT_FALSE(world.LogContains("[PatternScroller]"));
}

TEST_F(PatternScrollerTest, TheTilingFollowsTheRectanglesSize) {
    Make(engine::TextureWrapMode::Repeat, R"({"_tileSize": 4})");
    world.Step();
    EXPECT_FLOAT_EQ(Value(PatternScroller::TilingXID), 50);
    // Only the parent is resized; the pattern follows through its stretched anchors, and Update
    // notices the new size. With tiles of 4, 300 gives 75 and 60 gives 15.
    panel->SetSizeDelta({300, 60});
    world.Step();
    EXPECT_FLOAT_EQ(Value(PatternScroller::TilingXID), 75);
    EXPECT_FLOAT_EQ(Value(PatternScroller::TilingYID), 15);
}

TEST_F(PatternScrollerTest, TheOffsetWrapsAtAThousand) {
    Make(engine::TextureWrapMode::Repeat, R"({"_scrollSpeed": 600})");
    // Each frame adds 600 × 0.25 = 150, so six give 900 and the seventh reaches 1050, which wraps
    // to 50.
    world.Step(6);
    EXPECT_FLOAT_EQ(Value(PatternScroller::ScrollID), 900);
    world.Step();
    EXPECT_FLOAT_EQ(Value(PatternScroller::ScrollID), 50);
}

TEST_F(PatternScrollerTest, AClampingTextureIsReportedAndScrollsAnyway) {
    Make(engine::TextureWrapMode::Clamp);
    world.Step(2);
    // Two frames but one message, because the wrap mode is checked in Start and not in Update.
    EXPECT_EQ(world.LogCount("[PatternScroller] Текстура 'Stripes' должна иметь Wrap Mode = Repeat."), 1);
    EXPECT_FLOAT_EQ(Value(PatternScroller::ScrollID), 2.5f);
}

TEST_F(PatternScrollerTest, DestroyingItFreesItsMaterial) {
    PatternScroller* scroller = Make(engine::TextureWrapMode::Repeat);
    world.Step();
    // The id is kept instead of the pointer, since the material should no longer exist when it is
    // checked.
    const engine::ObjectId material = image->GetMaterial()->GetObjectId();
    engine::Object::Destroy(scroller);
    world.Step();
    EXPECT_FALSE(engine::IsAlive(material));
}

}  // namespace
}  // namespace game
