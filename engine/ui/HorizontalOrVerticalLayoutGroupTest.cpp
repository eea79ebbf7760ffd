// Horizontal and vertical layout groups and the content size fitter: child sizes and places from hand-worked
// numbers of the original arithmetic (shrinking between minimum and preferred, sharing surplus by flexible
// size, alignment when nothing is flexible), and when layouts are rebuilt.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using testing::MakeRect;

// A child's box relative to the group's top-left corner, x right and y down.
Rect FromTopLeft(const RectTransform& child, const RectTransform& group) {
    // Corners run bottom left, top left, top right, so 1 to 2 gives the width and 0 to 1 the
    // height. The y difference is swapped because world y points up.
    Vector3 c[4], g[4];
    child.GetWorldCorners(c);
    group.GetWorldCorners(g);
    return Rect(c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y);
}

// Compares with a tolerance because shares such as 160 / 3 have no exact float value.
void ExpectBox(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Holds a world, a canvas, one group and its children. Group must be called before Child, which
// parents to `groupRect`, and `children` keeps creation order, so an index in a test is the
// position in the row or column.
class LayoutGroupTest : public ::testing::Test {
protected:
    // The world is a member and so already exists when the canvas is made here.
    void SetUp() override { canvas = testing::MakeCanvas(); }
    template <class G>
    G* Group(Vector2 size) {
        groupRect = MakeRect("Group", canvas->GetTransform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        return groupRect->GetGameObject()->AddComponent<G>();
    }
    // Adds a child whose layout element carries the given widths. The expected numbers treat a
    // flexible width of -1 as no flexible size. `sizeDelta` matters on an axis where the group
    // does not control sizes.
    RectTransform* Child(float minWidth, float preferredWidth, float flexibleWidth = -1,
                         Vector2 sizeDelta = {100, 100}) {
        RectTransform* rt = MakeRect("Child" + std::to_string(children.size()), groupRect,
                                     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, sizeDelta});
        auto* e = rt->GetGameObject()->AddComponent<LayoutElement>();
        e->SetMinWidth(minWidth);
        e->SetPreferredWidth(preferredWidth);
        e->SetFlexibleWidth(flexibleWidth);
        children.push_back(rt);
        return rt;
    }

    engine::testing::TestWorld world;
    Canvas* canvas = nullptr;
    RectTransform* groupRect = nullptr;
    std::vector<RectTransform*> children;
};

// Padding and spacing are taken out before the surplus is split, so the second child starts at 10
// + 153.33 + 10 = 173.33. Across the row, force-expand makes each child fill the inner height, 100
// - 5 - 5 = 90.
TEST_F(LayoutGroupTest, ForceExpandSharesTheSurplusAndStretchesAcross) {
    auto* group = Group<HorizontalLayoutGroup>(Vector2(500, 100));
    group->SetPadding(RectOffset{10, 10, 5, 5});
    group->SetSpacing(10);
    Child(-1, 100);
    Child(-1, 50);
    Child(-1, 150);
    world.Step();
    // Preferred 300 + padding 20 + spacing 20 = 340; the 160 left over is shared by three force-expanded children.
    EXPECT_NEAR(group->GetPreferredWidth(), 340, 1e-3f);
    // No child sets a flexible width; the 3 is one unit per child from force-expand.
    EXPECT_NEAR(group->GetFlexibleWidth(), 3, 1e-3f);
    const float share = 160.0f / 3;
    ExpectBox(FromTopLeft(*children[0], *groupRect), Rect(10, 5, 100 + share, 90));
    ExpectBox(FromTopLeft(*children[1], *groupRect), Rect(20 + 100 + share, 5, 50 + share, 90));
    ExpectBox(FromTopLeft(*children[2], *groupRect), Rect(30 + 150 + 2 * share, 5, 150 + share, 90));
    // Laid-out children hang from the group's top-left corner.
    EXPECT_EQ(children[0]->GetAnchorMin(), Vector2(0, 1));
    // The anchored position is that of the child's centre: half its width in from the left
    // padding, and 5 + 90 / 2 = 50 below the top edge.
    EXPECT_NEAR(children[0]->GetAnchoredPosition().x, 10 + (100 + share) / 2, 1e-3f);
    EXPECT_NEAR(children[0]->GetAnchoredPosition().y, -50, 1e-3f);
}

// With control and force-expand off on both axes, children keep their size deltas and only
// positions change. Each is centred on its own in the inner height of 90: the one 40 high starts
// at 5 + (90 - 40) / 2 = 30, the one 60 high at 20 and the one 20 high at 40.
TEST_F(LayoutGroupTest, WithoutFlexibleSizeTheRowIsAlignedAndChildrenKeepTheirSize) {
    auto* group = Group<HorizontalLayoutGroup>(Vector2(500, 100));
    group->SetPadding(RectOffset{10, 10, 5, 5});
    group->SetSpacing(10);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    Child(-1, -1, -1, {100, 40});
    Child(-1, -1, -1, {50, 60});
    Child(-1, -1, -1, {150, 20});
    world.Step();
    // The row is 320 wide inside 480: it starts 80 in from the padding, 90 from the edge.
    ExpectBox(FromTopLeft(*children[0], *groupRect), Rect(90, 30, 100, 40));
    // Each child starts one gap after the one before: 90 + 100 + 10 = 200, then 200 + 50 + 10 =
    // 260.
    ExpectBox(FromTopLeft(*children[1], *groupRect), Rect(200, 20, 50, 60));
    ExpectBox(FromTopLeft(*children[2], *groupRect), Rect(260, 40, 150, 20));
}

// There is no padding or spacing, so the three shrunken widths of 66.67 fill the 200 exactly and
// the last child starts at 133.33.
TEST_F(LayoutGroupTest, TooLittleRoomShrinksChildrenBetweenMinimumAndPreferred) {
    auto* group = Group<HorizontalLayoutGroup>(Vector2(200, 100));
    group->SetChildForceExpandWidth(false);
    for (int i = 0; i < 3; ++i)
        Child(50, 100);
    world.Step();
    // Minimum 150, preferred 300: 200 is a third of the way, so each child gets 50 + 50 / 3.
    EXPECT_NEAR(group->GetMinWidth(), 150, 1e-3f);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(children[size_t(i)]->GetRect().width, 50 + 50.0f / 3, 1e-3f);
    EXPECT_NEAR(FromTopLeft(*children[2], *groupRect).x, 2 * (50 + 50.0f / 3), 1e-3f);
}

// The group starts only 10 high and the fitter raises it to the preferred height: 20 of padding,
// 180 of children and two gaps of 5. The second child starts at 10 + 40 + 5 = 55 and the third at
// 55 + 60 + 5 = 120.
TEST_F(LayoutGroupTest, VerticalGroupInAFitterGrowsDownFromItsTop) {
    auto* group = Group<VerticalLayoutGroup>(Vector2(300, 10));
    // Resizing keeps the pivot in place, so a pivot on the top edge sends all growth downwards. A
    // centred pivot would move the top up by half the growth.
    groupRect->SetPivot(Vector2(0.5f, 1));
    group->SetPadding(RectOffset{0, 0, 10, 10});
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* fitter = groupRect->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (float h : {40.0f, 60.0f, 80.0f}) {
        // Child sets widths only, so the height is put on its layout element afterwards.
        RectTransform* rt = Child(-1, -1);
        rt->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredHeight(h);
    }
    world.Step();
    EXPECT_NEAR(groupRect->GetRect().height, 20 + 180 + 10, 1e-3f);
    ExpectBox(FromTopLeft(*children[1], *groupRect), Rect(0, 55, 300, 60));
    ExpectBox(FromTopLeft(*children[2], *groupRect), Rect(0, 120, 300, 80));
    Vector3 c[4];
    groupRect->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 540, 1e-3f);  // the top stays at the pivot, the canvas centre
}

// Goes through the ways a layout becomes stale, in one world. The steps build on each other: each
// expected position depends on the children left active and on widths set earlier.
TEST_F(LayoutGroupTest, ChangesAreLaidOutInTheNextUpdateOrAtOnceWhenForced) {
    auto* group = Group<HorizontalLayoutGroup>(Vector2(400, 100));
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child(-1, 100);
    RectTransform* b = Child(-1, 100);
    world.Step();
    EXPECT_NEAR(FromTopLeft(*b, *groupRect).x, 100, 1e-3f);

    a->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(150);
    EXPECT_NEAR(FromTopLeft(*b, *groupRect).x, 100, 1e-3f);  // marked, not yet rebuilt
    world.Step();
    EXPECT_NEAR(FromTopLeft(*b, *groupRect).x, 150, 1e-3f);

    // Children switched off, ignoring layout or added are noticed by the next update.
    a->GetGameObject()->SetActive(false);
    // With the first child inactive, the second moves to the left edge.
    world.Step();
    EXPECT_NEAR(FromTopLeft(*b, *groupRect).x, 0, 1e-3f);
    a->GetGameObject()->SetActive(true);
    // The first child is active again but takes no room, so the second stays at 0 and the new
    // third child starts at its width, 100.
    a->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* c = Child(-1, 70);
    world.Step();
    EXPECT_NEAR(FromTopLeft(*c, *groupRect).x, 100, 1e-3f);

    c->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(30);
    b->GetGameObject()->GetComponent<LayoutElement>()->SetPreferredWidth(10);
    // No step follows the two changes, so only this call can have applied them: the third child
    // now starts after a width of 10 and is 30 wide.
    LayoutRebuilder::ForceRebuildLayoutImmediate(groupRect);
    EXPECT_NEAR(FromTopLeft(*c, *groupRect).x, 10, 1e-3f);
    EXPECT_NEAR(c->GetRect().width, 30, 1e-3f);
}

}  // namespace
}  // namespace engine
