// UI shortcuts over stand-ins with the members of the UI toolkit's types.
#include "engine/tween/UiTweens.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/DOTween.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Derives from Component because the shortcuts accept only engine objects that have the matching
// getter and setter.
struct FakeRect : Component {
    Vector2 anchored;
    Vector2 GetAnchoredPosition() const { return anchored; }
    void SetAnchoredPosition(Vector2 v) { anchored = v; }
};
// Has both colour and fill members, so DOFade and DOFillAmount can run on one object at once.
struct FakeImage : Component {
    Color color = Color::white();
    float fill = 1;
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetFillAmount() const { return fill; }
    void SetFillAmount(float f) { fill = f; }
};
// Has only the effect colour, so DOColor must pick that member at compile time.
struct FakeOutline : Component {
    Color effect = Color::black();
    Color GetEffectColor() const { return effect; }
    void SetEffectColor(Color c) { effect = c; }
};
struct FakeGroup : Component {
    float alpha = 1;
    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

class UiTweensTest : public ::testing::Test {
protected:
    TestWorld world{TestWorld::FrameStep(0.25)};
    GameObject* go = GameObject::Create("Panel");
};

// Halfway, y has gone from 8 to 4 and x keeps its 4.
TEST_F(UiTweensTest, AnchoredPositionTweensWholeOrOneAxis) {
    auto* rect = go->AddComponent<FakeRect>();
    rect->anchored = {4, 8};
    DOAnchorPosY(rect, 0, 1).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_EQ(rect->anchored, Vector2(4, 4));
    // Otherwise the unfinished y tween would go on writing y alongside the next one.
    DOTween::KillAll();
    DOAnchorPos(rect, Vector2(0, 0), 0.5f).SetEase(Ease::Linear);
    world.Step();
    EXPECT_EQ(rect->anchored, Vector2(2, 2));
}

TEST_F(UiTweensTest, FadesChangeOnlyAlphaAndColoursGoToTheRightMember) {
    auto* image = go->AddComponent<FakeImage>();
    auto* outline = go->AddComponent<FakeOutline>();
    auto* group = go->AddComponent<FakeGroup>();
    DOFade(image, 0, 1).SetEase(Ease::Linear);
    DOColor(outline, Color(1, 1, 1, 1), 1).SetEase(Ease::Linear);
    DOFade(group, 0, 0.5f).SetEase(Ease::Linear);
    DOFillAmount(image, 0, 1).SetEase(Ease::Linear);
    world.Step();
    // The fade reads the colour again at each step and replaces only its alpha, so the red of 0
    // survives while alpha goes from 1 to 0.5.
    image->color.r = 0;  // something else recolours the image meanwhile; the fade keeps it
    world.Step();
    EXPECT_EQ(image->color, Color(0, 1, 1, 0.5f));
    EXPECT_EQ(outline->effect, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(image->fill, 0.5f);
    // Half of the image's 1 s tweens is left, so it still counts as a target.
    EXPECT_TRUE(DOTween::IsTweening(image));
}

}  // namespace
