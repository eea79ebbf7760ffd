// Canvases: camera and world-space placement, world-to-canvas conversion, draw order by sorting order, and
// switching canvases off.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;

// Holds just the world, since the tests need different canvases and not all of them need a camera.
class CanvasTest : public ::testing::Test {
protected:
    Camera* MakeCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        // The world-space test sets no camera on its canvas and finds this one as the main camera,
        // so the tag matters.
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition(Vector3(0, 0, -10));
        return go->AddComponent<Camera>();  // 60 degrees, looking along +z
    }
    // Zero means the graphic is not drawn at all.
    static int CommandsOf(const UIDrawList& list, const Graphic* g) {
        return int(list.CommandsOf(g->GetObjectId()).size());
    }

    engine::testing::TestWorld world;
};

// Projects a world point to the screen and back into an overlay canvas, as a label following an
// object would.
TEST_F(CanvasTest, WorldPointsConvertToCanvasPointsAtAnyScale) {
    Camera* camera = MakeCamera();
    Canvas* canvas = testing::MakeScaledCanvas();
    auto* root = canvas->GetRectTransform();
    // At 10 units the half height of the view is 10 tan 30°, so one unit across is 540 / (10 tan 30°) pixels.
    const float unitPixels = 540.0f / (10.0f * std::tan(30.0f * Mathf::Deg2Rad));
    // Both heights give a 16:9 screen, 1920 × 1080 and 1280 × 720, so the scale factor changes but
    // the shape doesn't.
    for (const int height : {1080, 720}) {
        SCOPED_TRACE(height);
        testing::SetScreenSize(height * 16 / 9, height);
        world.Step();
        const Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, Vector3(1, 0, 0));
        Vector2 local;
        // The camera argument is null because the canvas is an overlay, where screen pixels are
        // already world units.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*root, screen, nullptr, local));
        // In canvas units the offset is the same at every resolution.
        EXPECT_NEAR(local.x, unitPixels, 0.05f);
        EXPECT_NEAR(local.y, 0, 0.05f);
    }
}

// Checks the placement from both ends: where the plane lies in the world, and where its corner
// lands on the screen.
TEST_F(CanvasTest, CameraCanvasCoversTheViewOnItsPlane) {
    Camera* camera = MakeCamera();
    GameObject* go = GameObject::Create("CameraCanvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(50);
    RectTransform* corner = MakeRect("Corner", go->GetTransform(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    // Lays out at once, so the test needs no world step.
    Canvas::ForceUpdateCanvases();
    // The camera stands at z = -10 and looks along +z, so a distance of 50 puts the plane at 40.
    EXPECT_NEAR(go->GetTransform()->GetPosition().z, 40, 1e-3f);
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().size(), Vector2(1920, 1080));
    Vector3 c[4];
    corner->GetWorldCorners(c);
    // The child's anchors and pivot are at the top right with no offset, so its corner 2 is the
    // canvas's own corner. It projects to (1920, 1080) if the canvas scale fits the view's height
    // at that distance.
    const Vector3 topRight = camera->WorldToScreenPoint(c[2]);
    EXPECT_NEAR(topRight.x, 1920, 0.05f);
    EXPECT_NEAR(topRight.y, 1080, 0.05f);
    EXPECT_NEAR(topRight.z, 50, 1e-3f);
    EXPECT_EQ(canvas->GetEventCamera(), camera);
}

// The canvas has no camera of its own, so the draw command must carry the main one and the raycast
// must go through it.
TEST_F(CanvasTest, WorldCanvasIsDrawnAndHitThroughTheMainCamera) {
    Camera* camera = MakeCamera();
    GameObject* go = GameObject::Create("Label");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    go->AddComponent<GraphicRaycaster>();
    testing::MakeEventSystem();
    auto* rt = canvas->GetRectTransform();
    rt->SetSizeDelta(Vector2(200, 100));
    // 200 × 100 units at 0.01 make a label 2 × 1 world units in size. The canvas keeps this
    // placement, since UpdateRootRect returns early for world space.
    rt->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    rt->SetPosition(Vector3(2, 1, 0));
    auto* image = MakeRect("Back", rt)->GetGameObject()->AddComponent<Image>();
    const UIDrawList& list = UISystem::Get().BuildDrawList();
    ASSERT_EQ(CommandsOf(list, image), 1);
    const UIDrawCommand& cmd = *list.CommandsOf(image->GetObjectId())[0];
    EXPECT_EQ(cmd.camera.Get(), camera);
    // Vertices are in world space: the 100 × 100 image is one unit square around the canvas centre.
    EXPECT_NEAR(list.GetVertices()[cmd.firstVertex].position.x, 1.5f, 1e-4f);
    // The first vertex is the lower left corner, half a unit from the centre (2, 1) on both axes.
    EXPECT_NEAR(list.GetVertices()[cmd.firstVertex].position.y, 0.5f, 1e-4f);

    PointerEventData data(EventSystem::current());
    // The pointer is put where the label's centre appears, so the ray must pass through (2, 1, 0).
    data.position = RectTransformUtility::WorldToScreenPoint(camera, Vector3(2, 1, 0));
    std::vector<RaycastResult> hits;
    EventSystem::current()->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), image->GetGameObject());
    // Along the ray from the near plane (0.3 in front of the camera) to (2, 1, 0).
    EXPECT_NEAR(hits[0].distance, std::sqrt(105.0f) * (1 - 0.3f / 10), 1e-3f);
}

// The canvases are created out of drawing order, so the expected order can't come from creation
// order.
TEST_F(CanvasTest, SortingOrderDecidesDrawOrderAndDisabledCanvasesDrawNothing) {
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    auto* a = MakeRect("A", top->GetTransform())->GetGameObject()->AddComponent<Image>();
    auto* b = MakeRect("B", bottom->GetTransform())->GetGameObject()->AddComponent<Image>();
    // A nested canvas with its own order draws above its parent's later siblings.
    RectTransform* nestedRt = MakeRect("Nested", bottom->GetTransform());
    auto* nested = nestedRt->GetGameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    auto* n = MakeRect("N", nestedRt)->GetGameObject()->AddComponent<Image>();
    // Created after the nested canvas, so without the override it would be drawn over N.
    auto* c = MakeRect("C", bottom->GetTransform())->GetGameObject()->AddComponent<Image>();

    const UIDrawList& list = UISystem::Get().BuildDrawList();
    std::vector<ObjectId> order;
    for (const UIDrawCommand& cmd : list.GetCommands())
        order.push_back(cmd.graphic);
    // B and C share order -1 and keep their sibling order, then come A with 5 and N with 10.
    const std::vector<ObjectId> expected = {b->GetObjectId(), c->GetObjectId(), a->GetObjectId(), n->GetObjectId()};
    EXPECT_EQ(order, expected);

    top->SetEnabled(false);
    // FindFor would skip the disabled canvas and reach Bottom, yet N must not be drawn as part of
    // Bottom.
    nested->SetEnabled(false);  // a disabled nested canvas hides its branch
    const UIDrawList& after = UISystem::Get().BuildDrawList();
    EXPECT_EQ(CommandsOf(after, a), 0);
    EXPECT_EQ(CommandsOf(after, n), 0);
    // B and C stay, which shows that switching off a nested canvas leaves its parent's other
    // graphics alone.
    EXPECT_EQ(CommandsOf(after, b), 1);
    EXPECT_EQ(CommandsOf(after, c), 1);
}

}  // namespace
}  // namespace engine
