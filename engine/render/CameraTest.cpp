/*
 * Checks the camera without a window: the choice of the main camera, projection, round trips
 * between spaces, pixel rectangles and the lifetime of full-screen passes. Every test gets a fresh
 * fixture and builds its cameras through Make. Expected pixels assume the headless 1920 × 1080
 * screen unless the test sets a screen size or a target texture.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The camera is enabled as soon as it is added, so the order of Make calls is the order in the
    // camera list.
    Camera* Make(const char* name, const char* tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        return go->AddComponent<Camera>();
    }
    // Declared before the world and so destroyed after it: kept assets outlive the objects that
    // use them.
    testing::TestAssets assets_;
    testing::TestWorld world_;
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first and untagged, so picking simply the first camera would fail the test.
    Make("Minimap");
    Camera* first = Make("First", "MainCamera");
    Camera* second = Make("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), second) << "re-enabled cameras go to the back of the line";
    // Deactivating the object takes its camera off the list just as disabling the component does.
    second->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    // Minimap and First remain.
    EXPECT_EQ(Camera::allCameras().size(), 2u);
}

TEST_F(CameraTest, ProjectsWithTheHeadlessScreenSize) {
    Camera* cam = Make("Cam", "MainCamera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    EXPECT_EQ(cam->GetPixelWidth(), 1920);
    EXPECT_EQ(cam->GetPixelHeight(), 1080);
    EXPECT_NEAR(cam->GetAspect(), 16.0f / 9.0f, 1e-6f);
    // From z = -10 looking along +Z, the origin is dead centre and 10 units ahead.
    EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), Vector3(960, 540, 10));
    // The top edge of a 60° view at distance 10 is tan(30°) × 10 above the axis.
    Vector3 top = cam->WorldToViewportPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 0});
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    // Half the height, 540 pixels, spans about 5.77 units at distance 10, so one unit is about
    // 93.5 pixels and x comes to roughly 1053.5.
    EXPECT_NEAR(cam->WorldToScreenPoint({1, 0, 0}).x, 960 + 540 / (10 * std::tan(30 * Mathf::Deg2Rad)), 1e-2f)
        << "x goes right on screen";
    // The camera isn't touched again, which proves that it doesn't cache the screen size.
    RenderSystem::Get().SetHeadlessScreenSize(800, 600);
    EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), Vector3(400, 300, 10));
}

struct ViewCase {
    bool orthographic;
    Vector3 viewport;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraRoundTrip, ViewportToWorldAndBackGivesThePointAgain) {
    Camera* cam = Make("Cam");
    cam->SetOrthographic(GetParam().orthographic);
    cam->GetTransform()->SetPosition({3, 2, -7});
    // Turned about all three axes, so that a swapped axis or sign can't cancel out as it might in
    // an aligned view.
    cam->GetTransform()->SetRotation(Quaternion::Euler(20, 35, 5));
    const Vector3 vp = GetParam().viewport;
    Vector3 world = cam->ViewportToWorldPoint(vp);
    Vector3 back = cam->WorldToViewportPoint(world);
    EXPECT_NEAR(back.x, vp.x, 1e-4f);
    EXPECT_NEAR(back.y, vp.y, 1e-4f);
    // Looser than x and y because z is a distance of up to 50 units, not a fraction.
    EXPECT_NEAR(back.z, vp.z, 1e-3f);
    Vector3 screen = cam->ViewportToScreenPoint(vp);
    EXPECT_NEAR((cam->ScreenToWorldPoint(screen) - world).Magnitude(), 0.0f, 1e-3f);
    // The ray through the screen point passes through the world point.
    Ray ray = cam->ScreenPointToRay(screen);
    Vector3 toPoint = world - ray.origin;
    // The cross product vanishes when the two are parallel, but also when they are opposite; the
    // dot product below rules that out.
    EXPECT_NEAR(Vector3::Cross(ray.direction, toPoint).Magnitude(), 0.0f, 1e-3f);
    EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0.0f);
}

// Covers the centre, off-centre points and a corner of the view, at several distances.
INSTANTIATE_TEST_SUITE_P(Views, CameraRoundTrip,
                         ::testing::Values(ViewCase{false, {0.5f, 0.5f, 10}}, ViewCase{false, {0.1f, 0.9f, 3}},
                                           ViewCase{false, {1, 0, 50}}, ViewCase{true, {0.5f, 0.5f, 10}},
                                           ViewCase{true, {0.2f, 0.7f, 4}}),
                         [](const auto& info) {
                             // The index keeps names unique, as gtest requires: Perspective0 to
                             // Perspective2, then Orthographic3 and Orthographic4.
                             return std::string(info.param.orthographic ? "Orthographic" : "Perspective") +
                                    std::to_string(info.index);
                         });

TEST_F(CameraTest, OrthographicViewSpansTwiceItsSizeInHeight) {
    Camera* cam = Make("Cam");
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    cam->GetTransform()->SetPosition({0, 0, -1});
    // The top edge stays at y = 5 even 101 units away, since depth has no effect on an
    // orthographic view. The left edge is 5 × 16/9, about 8.89, from the axis.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 100}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({-5 * 16.0f / 9.0f, 0, 3}).x, 0.0f, 1e-5f);
    // A corner pixel is used because a perspective ray there would slant away from forward.
    EXPECT_EQ(cam->ScreenPointToRay({0, 0, 0}).direction, Vector3::forward());
}

TEST_F(CameraTest, ViewportRectAndTargetTextureSetThePixelRectangle) {
    Camera* cam = Make("Cam");
    cam->SetRect(Rect(0.5f, 0, 0.5f, 0.5f));
    // The right half and lower half of the screen: x from 960 to 1920, y from 0 to 540.
    EXPECT_EQ(cam->GetPixelRect(), Rect(960, 0, 960, 540));
    EXPECT_EQ(cam->ViewportToScreenPoint({0.5f, 0.5f, 1}), Vector3(1440, 270, 1));
    cam->SetTargetTexture(assets_.Keep(RenderTexture::Create(512, 256)));
    // The same fractions now apply to 512 × 256, giving x from 256 to 512 and y from 0 to 128.
    EXPECT_EQ(cam->GetPixelRect(), Rect(256, 0, 256, 128));
    cam->SetRect(Rect(-1, -1, 5, 5));
    EXPECT_EQ(cam->GetPixelRect(), Rect(0, 0, 512, 256)) << "clamped to the target";
    cam->SetAspect(1);
    EXPECT_FLOAT_EQ(cam->GetAspect(), 1.0f);
    cam->ResetAspect();
    // Back to the rectangle's own 512 / 256.
    EXPECT_FLOAT_EQ(cam->GetAspect(), 2.0f);
}

TEST_F(CameraTest, FullScreenPassesGoWithTheirOwner) {
    Camera* cam = Make("Cam");
    auto* material = assets_.Keep(Material::Create(Shader::Find("Hidden/Blit")));
    GameObject* owner = GameObject::Create("Post");
    cam->AddFullScreenPass(owner, material);
    // The camera is its own owner here, so the two passes share a material but can be removed
    // apart.
    cam->AddFullScreenPass(cam, material);
    EXPECT_EQ(cam->GetFullScreenPasses().size(), 2u);
    cam->RemoveFullScreenPasses(cam);
    EXPECT_EQ(cam->GetFullScreenPasses().size(), 1u);
    // Nobody removes this pass; it drops out because its owner's id is no longer alive. Immediate
    // destruction makes that true by the next line.
    Object::DestroyImmediate(owner);
    EXPECT_TRUE(cam->GetFullScreenPasses().empty());
}

}  // namespace
}  // namespace engine
