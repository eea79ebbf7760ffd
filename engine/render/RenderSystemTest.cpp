/*
 * Checks the render system without a window, in a fresh TestWorld for each test: what it keeps
 * while drawing nothing, and the ordering, pooling and replacement rules its callers depend on.
 * Most tests go through the components and static helpers, which reach the same system as
 * RenderSystem::Get().
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Screen.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

TEST(RenderSystemTest, HeadlessKeepsStateDrawsNothingAndReportsTheScreenSize) {
    testing::TestWorld world;
    RenderSystem& rs = RenderSystem::Get();
    EXPECT_TRUE(rs.IsHeadless());
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    rs.SetHeadlessScreenSize(1280, 720);
    EXPECT_EQ(Screen::width(), 1280);
    bool overlayRan = false;
    rs.AddOverlayPass([&](RenderContext&) { overlayRan = true; });
    GameObject::Create("Cam")->AddComponent<Camera>();
    world.Step(3);
    // Render returns before DrawFrame while headless, so the pass never gets its turn, even with a
    // camera present.
    EXPECT_FALSE(overlayRan);
    EXPECT_EQ(rs.GetStats().drawCalls, 0);
    EXPECT_EQ(&rs, RenderSystem::Find());
}

TEST(RenderSystemTest, OverlayPassesRunByOrderAndCanBeRemoved) {
    testing::TestWorld world;
    RenderSystem& rs = RenderSystem::Get();
    std::vector<int> ran;
    // Added with the orders 10, -5, 10, 10, the passes run as 1, 2, the throwing one, 3. The
    // throwing pass sits between two others so that the 3 proves the run went on.
    rs.AddOverlayPass([&](RenderContext&) { ran.push_back(2); }, 10);
    int first = rs.AddOverlayPass([&](RenderContext&) { ran.push_back(1); }, -5);
    rs.AddOverlayPass([&](RenderContext&) { throw std::runtime_error("broken pass"); }, 10);
    rs.AddOverlayPass([&](RenderContext&) { ran.push_back(3); }, 10);
    // The batch has no sink; the passes here ignore the context, which only has to exist.
    QuadBatch quads;
    RenderContext ctx{rs, quads, 10, 10};
    rs.RunOverlayPasses(ctx);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "a throwing pass is logged and the rest run";
    EXPECT_TRUE(world.LogContains("broken pass"));
    rs.RemoveOverlayPass(first);
    ran.clear();
    rs.RunOverlayPasses(ctx);
    EXPECT_EQ(ran, (std::vector<int>{2, 3}));
}

TEST(RenderSystemTest, TheSunIsTheFirstEnabledDirectionalLight) {
    testing::TestWorld world;
    // The lamp is registered first but is a point light, so GetSun must pass over it. The other
    // two set no type and rely on a new Light being directional.
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    lamp->SetType(LightType::Point);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    auto* moon = GameObject::Create("Moon")->AddComponent<Light>();
    EXPECT_EQ(RenderSystem::Get().GetSun(), sun);
    // Disabling takes the light out of the list, which makes moon the first directional one.
    sun->SetEnabled(false);
    EXPECT_EQ(RenderSystem::Get().GetSun(), moon);
}

TEST(RenderSystemTest, CamerasDrawByDepthThenInTheOrderTheyWereEnabled) {
    testing::TestWorld world;
    auto* ui = GameObject::Create("UI")->AddComponent<Camera>();
    ui->SetDepth(5);
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    auto* back = GameObject::Create("Back")->AddComponent<Camera>();
    back->SetDepth(-1);
    // A and B keep the default depth, which sorts between -1 and 5; their tie is settled by the
    // order of creation.
    EXPECT_EQ(RenderSystem::Get().GetCamerasByDepth(), (std::vector<Camera*>{back, a, b, ui}));
}

TEST(RenderSystemTest, TemporaryTexturesAreReusedOnceReleased) {
    testing::TestWorld world;
    // Both are in use at once, so the same size must still give two textures.
    RenderTexture* a = RenderTexture::GetTemporary(64, 64, 24);
    RenderTexture* b = RenderTexture::GetTemporary(64, 64, 24);
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(RenderTexture::GetTemporary(64, 64, 24), a);
    // b is still in use at shutdown, yet the pool destroys it; the Ref shows this by reading null,
    // where the plain pointer would dangle.
    Ref<RenderTexture> held = b;
    world.Shutdown();
    EXPECT_FALSE(held) << "the pool goes with the application";
}

TEST(RenderSystemTest, AddedShadersAreFoundByNameAndReplaceTheirNamesake) {
    testing::TestWorld world;
    ShaderDesc d;
    d.name = "Custom/Tube";
    d.properties = {ShaderProperty{"_BulgeCount", ShaderPropertyType::Int, {}, "white", 0}};
    Shader* first = Shader::Create(d);
    EXPECT_EQ(Shader::Find("Custom/Tube"), first);
    // Taken before the second Create, which destroys the first shader; from then on only the Ref
    // may be asked about it.
    Ref<Shader> old = first;
    Shader* second = Shader::Create(d);
    EXPECT_EQ(Shader::Find("Custom/Tube"), second);
    EXPECT_FALSE(old);
    EXPECT_TRUE(second->HasProperty("_BulgeCount"));
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
}

}  // namespace
}  // namespace engine
