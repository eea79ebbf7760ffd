// What the UI draws, headless: batching of neighbours, mask clipping, mesh effects, custom meshes, and the
// draws a quad batch makes of the list.
#include "engine/ui/UIDrawList.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/fixtures/UiFixtures.h"

namespace engine {
namespace {

using testing::MakeRect;
using testing::RectSpec;

class UIDrawListTest : public ::testing::Test {
protected:
    // Anchors the rect to its parent's lower left corner with a centred pivot, so `at` places the
    // centre: at (100, 100) the default size covers 50 to 150 on both axes.
    template <class G>
    G* Make(Transform* parent, Vector2 at, Vector2 size = {100, 100}) {
        RectTransform* rt = MakeRect("G", parent, RectSpec{{0, 0}, {0, 0}, {0.5f, 0.5f}, at, size});
        return rt->GetGameObject()->AddComponent<G>();
    }
    // Rebuilds the list, so changes made just before are seen. The reference points into the UI
    // system's own list, which the next build clears.
    const UIDrawCommand& Only(const Graphic* g) {
        auto cmds = UISystem::Get().BuildDrawList().CommandsOf(g->GetObjectId());
        EXPECT_EQ(cmds.size(), 1u);
        return *cmds.at(0);
    }

    // Members are built in this order and destroyed in reverse, so the world exists before the
    // canvas is made and outlives the kept assets.
    engine::testing::TestWorld world;
    testing::TestAssets assets;
    Canvas* canvas = testing::MakeCanvas();
};

// Merging joins neighbours in draw order alone. The last image has the state of the first two, but
// the raw images between them keep it apart.
TEST_F(UIDrawListTest, NeighboursOfOneStateShareADraw) {
    Texture2D* a = assets.Keep(ObjectStore::Create<Texture2D>(4, 4));
    Texture2D* b = assets.Keep(ObjectStore::Create<Texture2D>(4, 4));
    Make<Image>(canvas->GetTransform(), {100, 100});
    Make<Image>(canvas->GetTransform(), {200, 100});
    Make<RawImage>(canvas->GetTransform(), {300, 100})->SetTexture(a);
    Make<RawImage>(canvas->GetTransform(), {400, 100})->SetTexture(a);
    Make<RawImage>(canvas->GetTransform(), {500, 100})->SetTexture(b);
    Make<Image>(canvas->GetTransform(), {600, 100});
    const UIDrawList& list = UISystem::Get().BuildDrawList();
    EXPECT_EQ(list.GetCommands().size(), 6u);
    EXPECT_EQ(list.CountBatches(), 4);  // white, a, b, white again

    // The quad batch receives the same draws, in screen pixels.
    int draws = 0;
    std::vector<Vector3> first;
    QuadBatch batch([&](const QuadBatch::State&, std::span<const QuadVertex> v, std::span<const uint32_t>) {
        if (draws++ == 0)
            for (const QuadVertex& q : v)
                first.push_back(q.position);
    });
    list.Submit(batch, Matrix4x4::identity());
    EXPECT_EQ(draws, 4);
    // Two quads of four vertices. Vertex 0 is the first image's lower left, 100 - 50 = 50; vertex
    // 6 is the second image's upper right, 200 + 50 = 250 by 100 + 50 = 150.
    ASSERT_EQ(first.size(), 8u);
    EXPECT_EQ(first[0], Vector3(50, 50, 0));
    EXPECT_EQ(first[6], Vector3(250, 150, 0));
}

TEST_F(UIDrawListTest, AWorldCanvasDrawnFirstLeavesTheOverlayInScreenPixels) {
    // The label is given no camera of its own, and a world canvas without one is left out of the
    // draw list, so the tagged camera has to be found for it.
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = camGo->AddComponent<Camera>();
    Canvas* label = testing::MakeCanvas("Label");
    label->SetRenderMode(RenderMode::WorldSpace);
    label->GetRectTransform()->SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    Make<Image>(label->GetTransform(), {0, 0});
    // The overlay's canvas was made before the label, so the order expected below comes from
    // sorting the canvases, not from creation.
    Make<Image>(canvas->GetTransform(), {100, 100});

    // The overlay pass hands the batch's own transform over as the screen matrix.
    const Matrix4x4 screen = Matrix4x4::Ortho(0, 640, 0, 480, -1, 1);
    std::vector<Matrix4x4> transforms;
    QuadBatch batch([&](const QuadBatch::State& state, std::span<const QuadVertex>, std::span<const uint32_t>) {
        transforms.push_back(state.transform);
    });
    batch.SetTransform(screen);
    UISystem::Get().BuildDrawList().Submit(batch, batch.GetTransform());
    ASSERT_EQ(transforms.size(), 2u);
    EXPECT_EQ(transforms[0], camera->GetViewProjectionMatrix()) << "the world canvas through its camera";
    EXPECT_EQ(transforms[1], screen) << "the overlay in screen pixels";
}

TEST_F(UIDrawListTest, MasksClipTheirBranchToTheirScreenBox) {
    // The mask covers 200 to 400 on both axes. The child's centre is at 200 + 100 = 300, so its
    // width of 400 runs from 100 to 500 and sticks out on both sides.
    auto* maskImage = Make<Image>(canvas->GetTransform(), {300, 300}, {200, 200});
    auto* mask = maskImage->GetGameObject()->AddComponent<Mask>();
    auto* inside = Make<Image>(maskImage->GetTransform(), {100, 100}, {400, 50});  // wider than the mask
    // A pivot of zero puts the viewport's lower left on the mask's, so it covers 200 to 300 on
    // both axes.
    RectTransform* viewport =
        MakeRect("Viewport", maskImage->GetTransform(), RectSpec{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    viewport->GetGameObject()->AddComponent<RectMask2D>();
    auto* deep = Make<Image>(viewport, {0, 0});

    EXPECT_FALSE(Only(maskImage).clipped);  // a mask's own graphic is not clipped by itself
    EXPECT_TRUE(Only(inside).clipped);
    EXPECT_EQ(Only(inside).clipRect, Rect(200, 200, 200, 200));
    EXPECT_EQ(Only(deep).clipRect, Rect(200, 200, 100, 100));  // the two masks intersect
    mask->SetShowMaskGraphic(false);
    EXPECT_TRUE(UISystem::Get().BuildDrawList().CommandsOf(maskImage->GetObjectId()).empty());
    // A mask entirely off its parent's clip draws nothing under it.
    viewport->SetAnchoredPosition(Vector2(1000, 1000));
    // The viewport now starts at 200 + 1000 = 1200, past the mask's edge at 400, so the
    // intersection has no size.
    EXPECT_TRUE(UISystem::Get().BuildDrawList().CommandsOf(deep->GetObjectId()).empty());

    // Pointers are clipped the same way: the part of the wide child outside the mask is not hit.
    EventSystem* events = testing::MakeEventSystem();
    world.Step();
    PointerEventData data(events);
    std::vector<RaycastResult> hits;
    // x = 450 lies in the child's 100 to 500 but beyond the mask's edge at 400; x = 350 below lies
    // in both.
    data.position = Vector2(450, 300);
    events->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty());
    data.position = Vector2(350, 300);
    events->RaycastAll(data, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.Get(), inside->GetGameObject());
}

TEST_F(UIDrawListTest, OutlinesDrawFourCopiesBehindAndTintsMultiply) {
    auto* image = Make<Image>(canvas->GetTransform(), {100, 100});
    image->SetColor(Color(1, 1, 1, 0.5f));
    auto* outline = image->GetGameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color(1, 0, 0, 1));
    outline->SetEffectDistance(Vector2(2, 3));
    const UIMesh& mesh = image->GetMesh();
    // Four copies and the original, at four vertices and six indices a quad. Indices 0, 18 and 24
    // start the first copy, the last copy and the original, at the same corner.
    ASSERT_EQ(mesh.vertices.size(), 20u);
    ASSERT_EQ(mesh.indices.size(), 30u);
    // The copies come first in the triangle list, offset to each diagonal, red with the image's alpha.
    const UIVertex& copy = mesh.vertices[mesh.indices[0]];
    // The effect's alpha of 1 times the image's 0.5 is 127.5 in bytes, rounded to 128.
    EXPECT_EQ(copy.color, Color32(255, 0, 0, 128));
    const Vector3 original = mesh.vertices[mesh.indices[24]].position;
    EXPECT_EQ(mesh.vertices[mesh.indices[0]].position, original + Vector3(2, 3, 0));
    EXPECT_EQ(mesh.vertices[mesh.indices[18]].position, original + Vector3(-2, -3, 0));
    EXPECT_EQ(mesh.vertices[mesh.indices[24]].color, Color32(255, 255, 255, 128));
    outline->SetEnabled(false);
    EXPECT_EQ(image->GetMesh().vertices.size(), 4u);

    image->SetCanvasRendererColor(Color(0.5f, 0.5f, 0.5f, 1));  // a control's tint
    const UIDrawList& list = UISystem::Get().BuildDrawList();
    // The tint halves red, green and blue to 128, while alpha stays at the image's own 0.5 x 1.
    EXPECT_EQ(list.GetVertices()[Only(image).firstVertex].color, Color32(128, 128, 128, 128));
}

TEST_F(UIDrawListTest, CustomMeshesDrawTheirTrianglesAndRefuseBrokenOnes) {
    auto* wheel = Make<MeshGraphic>(canvas->GetTransform(), {500, 500});
    // Points are relative to the rect's pivot: (50, 0) on a graphic centred at (500, 500) is drawn
    // at (550, 500).
    wheel->SetMesh({{0, 0}, {50, 0}, {0, 50}, {-50, 0}}, {Color::red(), Color::green(), Color::blue(), Color::white()},
                   {0, 1, 2, 0, 2, 3});
    wheel->SetColor(Color(1, 1, 1, 0.5f));
    const UIMesh& mesh = wheel->GetMesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[1].color, Color32(0, 255, 0, 128));
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(UISystem::Get().BuildDrawList().GetVertices()[Only(wheel).firstVertex + 1].position,
              Vector3(550, 500, 0));
    // One vertex leaves 0 as the sole valid index, and the triangle asks for 1.
    EXPECT_THROW(wheel->SetMesh({{0, 0}}, {}, {0, 0, 1}), ArgumentError);
    // Two vertices with one colour: the counts have to match.
    EXPECT_THROW(wheel->SetMesh({{0, 0}, {1, 1}}, {Color::red()}, {}), ArgumentError);
    EXPECT_EQ(wheel->GetVertices().size(), 4u);  // a refused mesh leaves the old one
}

}  // namespace
}  // namespace engine
