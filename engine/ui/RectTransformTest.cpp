// Rectangle transforms: the layout arithmetic of anchors, pivot, anchored position and size delta, checked
// against numbers worked by hand on a 1920 × 1080 canvas and a 1280 × 720 one.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;
using testing::RectSpec;

// Two opposite corners describe the box completely only while its sides are parallel to the axes,
// which holds here because the tests set no rotation.
struct WorldBox {
    Vector2 min, max;
};

// Corners 0 and 2 are opposite each other: the expected values rely on 0 being the lower-left one
// and 2 the upper-right one. The z coordinate is dropped.
WorldBox Box(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    return {Vector2(c[0].x, c[0].y), Vector2(c[2].x, c[2].y)};
}

// Each axis may differ by 0.001, and the label shows in a failure message which of several similar
// checks broke.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

class RectTransformTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so no test sees the objects of
    // another test's world.
    engine::testing::TestWorld world;
};

// One set of layout values with the places it must give on two screen sizes. The spec lists anchor
// minimum, anchor maximum, pivot, anchored position and size delta, in that order.
struct PlacementCase {
    const char* name;
    RectSpec spec;
    Rect rect1920;  // local rectangle on a 1920 × 1080 canvas
    WorldBox box1920;
    WorldBox box1280;  // on a 1280 × 720 canvas, same values
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    // Taking "stretched with margins" on the large canvas: the size is 1920 − 40 by 1080 − 20, or
    // 1880 × 1060, and the centre pivot puts the local corner at (−940, −530). The pivot lies at
    // (960 + 10, 540 + 5), so the world box runs from (30, 15) to (1910, 1075).
    const PlacementCase cases[] = {
        {"bottom-left corner",
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}},
         {0, 0, 200, 100},
         {{100, 50}, {300, 150}},
         {{100, 50}, {300, 150}}},
        {"stretched with margins",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 5}, {-40, -20}},
         {-940, -530, 1880, 1060},
         {{30, 15}, {1910, 1075}},
         {{30, 15}, {1270, 715}}},
        {"top-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {300, 120}},
         {-300, -120, 300, 120},
         {{1600, 930}, {1900, 1050}},
         {{960, 570}, {1260, 690}}},
        {"top strip",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 80}},
         {-910, -80, 1820, 80},
         {{50, 990}, {1870, 1070}},
         {{50, 630}, {1230, 710}}},
        {"centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
         {-50, -50, 100, 100},
         {{910, 490}, {1010, 590}},
         {{590, 310}, {690, 410}}},
    };
    Canvas* canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    // Rectangles are created in the order of the cases, so one index serves both lists in the
    // loops below.
    for (const auto& c : cases)
        rects.push_back(MakeRect(c.name, canvas->GetTransform(), c.spec));
    Canvas::ForceUpdateCanvases();
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(rects[i]->GetRect(), cases[i].rect1920);
        ExpectNear(Box(*rects[i]).min, cases[i].box1920.min, "min at 1920");
        ExpectNear(Box(*rects[i]).max, cases[i].box1920.max, "max at 1920");
    }
    // The same rectangles are kept and only the screen changes, so the second pass tests a
    // relayout and not a fresh build. The top-right case keeps its 20 and 30 unit margins: its
    // upper corner goes to (1280 − 20, 720 − 30).
    testing::SetScreenSize(1280, 720);
    world.Step();
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectNear(Box(*rects[i]).min, cases[i].box1280.min, "min at 1280");
        ExpectNear(Box(*rects[i]).max, cases[i].box1280.max, "max at 1280");
        // The values themselves do not change with the screen.
        EXPECT_EQ(rects[i]->GetAnchoredPosition(), cases[i].spec.anchored);
        EXPECT_EQ(rects[i]->GetSizeDelta(), cases[i].spec.size);
    }
}

TEST_F(RectTransformTest, OffsetsEdgeInsetsAndSizesFollowTheOriginalFormulas) {
    Canvas* canvas = MakeCanvas();
    // The uneven pivot gives each axis its own result, so mixing up x and y, or pivot and 1 −
    // pivot, would show. For x, offsetMin is 10 + 40 × 0.25 = 20 and offsetMax is 10 − 40 × 0.75 =
    // −20.
    RectTransform* rt = MakeRect("R", canvas->GetTransform(), {{0, 0}, {1, 1}, {0.25f, 0.75f}, {10, 5}, {-40, -20}});
    // offsetMin = anchored − sizeDelta × pivot; offsetMax = anchored + sizeDelta × (1 − pivot).
    ExpectNear(rt->GetOffsetMin(), Vector2(20, 20), "offsetMin");
    ExpectNear(rt->GetOffsetMax(), Vector2(-20, 0), "offsetMax");

    rt->SetOffsetMin(Vector2(100, 50));  // moves the lower-left corner only
    ExpectNear(rt->GetOffsetMin(), Vector2(100, 50), "offsetMin after");
    ExpectNear(rt->GetOffsetMax(), Vector2(-20, 0), "offsetMax kept");
    // With the upper corner held, the size delta is offsetMax − offsetMin, (−20 − 100, 0 − 50).
    // The anchored position follows as offsetMin + sizeDelta × pivot: 100 − 120 × 0.25 = 70 and 50
    // − 50 × 0.75 = 12.5.
    ExpectNear(rt->GetSizeDelta(), Vector2(-120, -50), "sizeDelta");
    ExpectNear(rt->GetAnchoredPosition(), Vector2(70, 12.5f), "anchored");
    ExpectNear(Box(*rt).min, Vector2(100, 50), "world min");
    ExpectNear(Box(*rt).max, Vector2(1900, 1080), "world max");

    rt->SetOffsetMax(Vector2(-60, -30));
    ExpectNear(rt->GetSizeDelta(), Vector2(-160, -80), "sizeDelta after max");
    ExpectNear(Box(*rt).max, Vector2(1860, 1050), "world max after");

    // Pinning to the top edge replaces the stretched y anchors by 1 on both ends, so the height
    // becomes a fixed 200 instead of following the parent.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 200);
    EXPECT_EQ(rt->GetAnchorMin().y, 1.0f);
    EXPECT_EQ(rt->GetAnchorMax().y, 1.0f);
    // The expected x is read back from the rectangle itself, so this check is about y alone: the
    // pivot sits a quarter of the height below the top edge, at −30 − 50 = −80.
    ExpectNear(rt->GetAnchoredPosition(), Vector2(rt->GetAnchoredPosition().x, -30 - 200 * 0.25f), "inset");
    EXPECT_NEAR(Box(*rt).max.y, 1050, 1e-3f);
    EXPECT_NEAR(Box(*rt).min.y, 850, 1e-3f);

    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);  // stretched x: delta = 500 − 1920
    EXPECT_NEAR(rt->GetSizeDelta().x, -1420, 1e-3f);
    EXPECT_NEAR(rt->GetRect().width, 500, 1e-3f);
}

TEST_F(RectTransformTest, PivotMovesTheRectangleAroundAFixedAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("R", canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    // Both anchors are at the parent's lower-left corner, so the pivot point stays at (100, 100)
    // while the rectangle shifts by its full size: the lower corner goes to (100 − 200, 100 −
    // 100).
    rt->SetPivot(Vector2(1, 1));
    EXPECT_EQ(rt->GetAnchoredPosition(), Vector2(100, 100));
    EXPECT_EQ(rt->GetRect(), Rect(-200, -100, 200, 100));
    ExpectNear(Box(*rt).min, Vector2(-100, 0), "moved min");
}

TEST_F(RectTransformTest, PlainTransformMovesAndReparentingKeepTheOriginalsRules) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400}});
    RectTransform* b = MakeRect("B", canvas->GetTransform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {400, 400}});
    // Its anchors are at the parent's centre, and its pivot is its own centre. In A that anchor
    // point is (200, 200), so moving the child to (300, 250) must read as an anchored position of
    // (100, 50).
    RectTransform* child = MakeRect("Child", a, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 50}});

    // A move through the plain transform shows up in the anchored position.
    child->SetPosition(Vector3(300, 250, 0));
    ExpectNear(child->GetAnchoredPosition(), Vector2(100, 50), "after world move");

    // Re-parenting without keeping the world place keeps the anchored position, relative to the new parent.
    child->SetParent(b, false);
    child->ForceUpdateRectTransforms();
    ExpectNear(child->GetAnchoredPosition(), Vector2(100, 50), "kept anchored");
    // The centre of B is at (1720, 880). Adding the kept (100, 50) and taking off half the child's
    // size, 25, gives (1795, 905).
    ExpectNear(Box(*child).min, Vector2(1920 - 200 + 100 - 25, 1080 - 200 + 50 - 25), "under B");

    // Keeping the world place changes the anchored position instead.
    const WorldBox before = Box(*child);
    child->SetParent(a, true);
    ExpectNear(Box(*child).min, before.min, "world kept");
    // The child's centre stays at (1820, 930), and A's anchor point is (200, 200), so the new
    // anchored position is (1620, 730).
    ExpectNear(child->GetAnchoredPosition(), Vector2(1920 - 400 + 100, 1080 - 400 + 50), "new anchored");
}

// Counts the callbacks, so that a test can tell one notification from none or from a repeated one.
struct DimensionSpy : UIBehaviour {
    int calls = 0;
    void OnRectTransformDimensionsChange() override { ++calls; }
};

TEST_F(RectTransformTest, DimensionChangesReachTheObjectAndStretchedChildrenButNotMoves) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("Parent", canvas->GetTransform());
    RectTransform* stretched = testing::MakeFill("Stretched", parent);
    RectTransform* fixed = MakeRect("Fixed", parent);
    auto* parentSpy = parent->GetGameObject()->AddComponent<DimensionSpy>();
    auto* stretchedSpy = stretched->GetGameObject()->AddComponent<DimensionSpy>();
    auto* fixedSpy = fixed->GetGameObject()->AddComponent<DimensionSpy>();
    int events = 0;
    stretched->onDimensionsChanged.Add([&] { ++events; });

    // Moving the parent leaves its size alone, so no callback is expected. The zero also shows
    // that adding the spy did not count as a change.
    parent->SetAnchoredPosition(Vector2(30, 30));
    EXPECT_EQ(parentSpy->calls, 0);
    // One resize must give exactly one call on the parent and one on the child that fills it. The
    // fixed child keeps its size and hears nothing.
    parent->SetSizeDelta(Vector2(300, 200));
    EXPECT_EQ(parentSpy->calls, 1);
    EXPECT_EQ(stretchedSpy->calls, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(fixedSpy->calls, 0);
    EXPECT_EQ(stretched->GetRect(), Rect(-150, -100, 300, 200));

    // A disabled component hears nothing; the event still fires.
    stretchedSpy->SetEnabled(false);
    parent->SetSizeDelta(Vector2(10, 10));
    EXPECT_EQ(stretchedSpy->calls, 1);
    EXPECT_EQ(events, 2);
}

TEST_F(RectTransformTest, EnsureSwapsThePlainTransformAndCopiesStayRectangles) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Go");
    GameObject* kid = GameObject::Create("Kid");
    go->GetTransform()->SetParent(parent->GetTransform());
    kid->GetTransform()->SetParent(go->GetTransform());
    go->GetTransform()->SetLocalPosition(Vector3(5, 6, 7));
    // The handle is taken before the swap, to show afterwards that it does not go on pointing at
    // the replaced transform.
    Ref<Transform> old(go->GetTransform());

    RectTransform* rt = RectTransform::Ensure(*go);
    EXPECT_FALSE(old);  // the plain transform is gone, its handle reads null
    EXPECT_EQ(go->GetTransform(), rt);
    EXPECT_EQ(rt->GetParent(), parent->GetTransform());
    EXPECT_EQ(kid->GetTransform()->GetParent(), rt);
    EXPECT_EQ(parent->GetTransform()->GetChild(0), rt);
    EXPECT_EQ(rt->GetLocalPosition(), Vector3(5, 6, 7));
    // The parent has a plain transform and so no rectangle to anchor to; the anchored position
    // equals the local x and y.
    EXPECT_EQ(rt->GetAnchoredPosition(), Vector2(5, 6));
    // A second call finds the rectangle already there and must return the same one, so callers may
    // repeat it.
    EXPECT_EQ(RectTransform::Ensure(*go), rt);

    rt->SetSizeDelta(Vector2(300, 40));
    rt->SetPivot(Vector2(0, 1));
    GameObject* copy = GameObject::Instantiate(*go);
    auto* copied = dynamic_cast<RectTransform*>(copy->GetTransform());
    // This check is an assertion because the lines after it use the pointer, and going on with
    // null would crash the test.
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSizeDelta(), Vector2(300, 40));
    EXPECT_EQ(copied->GetPivot(), Vector2(0, 1));
    EXPECT_EQ(copy->ChildObject(0)->GetName(), "Kid");
}

}  // namespace
}  // namespace engine
