/*
 * Checks the strip geometry that a line hands to a quad batch, and the range checks on its point
 * list. A helper builds the line against one fixed view and captures the vertices and index count.
 * The tests read the vertices in pairs, two for each point, one on either side of the line. Each
 * test sets up its own world before it creates objects.
 */
#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderContext.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// A view from (0, 0, -10) looking along +Z.
RenderView Front() {
    RenderView v;
    v.position = {0, 0, -10};
    v.forward = Vector3::forward();
    v.right = Vector3::right();
    v.up = Vector3::up();
    return v;
}

// The vertices are copied because the callback only gets spans over them. Each callback replaces
// the last capture, so this suits lines that fit in one batch; a line that draws nothing leaves
// the result empty and *indices as the caller set it.
std::vector<QuadVertex> Build(const LineRenderer& line, size_t* indices = nullptr) {
    std::vector<QuadVertex> out;
    QuadBatch batch([&](const QuadBatch::State&, std::span<const QuadVertex> v, std::span<const uint32_t> i) {
        out.assign(v.begin(), v.end());
        if (indices) *indices = i.size();
    });
    line.BuildGeometry(Front(), batch);
    batch.Flush();
    return out;
}

TEST(LineRendererTest, BuildsAStripFacingTheCameraWithWidthAndColourRunningAlongIt) {
    testing::TestWorld world;
    auto* line = GameObject::Create("Rope")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    line->SetStartWidth(1);
    line->SetEndWidth(0.2f);
    line->SetStartColor(Color::red());
    line->SetEndColor(Color::blue());
    size_t indices = 0;
    auto v = Build(*line, &indices);
    // Three points give three pairs, so 6 vertices; the two segments between them take 6 indices
    // each, so 12.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(indices, 12u);
    // A line along X seen from the front widens along Y.
    EXPECT_NEAR(std::fabs(v[0].position.y - v[1].position.y), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(v[4].position.y - v[5].position.y), 0.2f, 1e-5f);
    EXPECT_NEAR(v[0].position.z, 0.0f, 1e-5f);
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(v[5].color, Color32(0, 0, 255, 255));
    EXPECT_EQ(line->GetBounds().center, Vector3(2, 0, 0));
}

TEST(LineRendererTest, LocalPointsFollowTheObjectAndALoopClosesTheLine) {
    testing::TestWorld world;
    GameObject* go = GameObject::Create("Ring");
    go->GetTransform()->SetPosition({0, 5, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->SetLoop(true);
    auto v = Build(*line);
    // Three points plus the first one repeated make 4 pairs, so 8 vertices, with 6 and 7 as the
    // closing pair.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR((v[0].position + v[1].position).y * 0.5f, 5.0f, 1e-5f);
    EXPECT_NEAR((v[6].position + v[7].position).x * 0.5f, 0.0f, 1e-5f) << "back at the first point";
}

TEST(LineRendererTest, PointEditsStayInsideTheList) {
    testing::TestWorld world;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(2, {1, 2, 3});
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
    // With three points the last valid index is 2.
    EXPECT_THROW(line->SetPosition(3, Vector3::zero()), ArgumentError);
    EXPECT_THROW(line->GetPosition(-1), ArgumentError);
    line->SetPositionCount(1);
    EXPECT_TRUE(Build(*line).empty()) << "one point draws nothing";
}

}  // namespace
}  // namespace engine
