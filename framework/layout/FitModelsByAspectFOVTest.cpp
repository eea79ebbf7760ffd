/*
 * Checks the vertical view the component gives a camera for a headless screen of a chosen size.
 * The size has to be set before the component is added, because adding it enables it and applies
 * the fit at once; later size changes are picked up by Update during world.Step. Each expected
 * angle follows from the default reference of 22° at 16:9.
 */
#include "framework/layout/FitModelsByAspectFOV.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

class FitModelsByAspectFOVTest : public ::testing::Test {
protected:
    void Screen(int width, int height) { engine::RenderSystem::Get().SetHeadlessScreenSize(width, height); }
    FitModelsByAspectFOV* Make(engine::Camera*& camera) {
        engine::GameObject* go = engine::GameObject::Create("Showcase Camera");
        camera = go->AddComponent<engine::Camera>();
        camera->SetFieldOfView(10);  // anything the fit does not give
        return TestComponents::Add<FitModelsByAspectFOV>(*go, "{}");
    }

    engine::testing::TestWorld world;
};

TEST_F(FitModelsByAspectFOVTest, KeepsTheReferenceHorizontalViewOnEveryScreenShape) {
    struct Case {
        int width, height;
        float fov;
    };
    // The 16:9 reference spans 2 atan(tan 11° × 16/9) = 38.13° across; a screen of aspect a needs
    // 2 atan(tan 19.06° / a) vertically: 29.06° at 4:3, 38.13° when square, 63.1° (kept to 60) in portrait, and
    // 18.1° (kept to 22) on a 2340 × 1080 phone.
    const Case cases[] = {
        {1920, 1080, 22}, {1440, 1080, 29.0597f}, {1080, 1080, 38.1267f}, {1080, 1920, 60}, {2340, 1080, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Screen(c.width, c.height);
        engine::Camera* camera = nullptr;
        Make(camera);
        // No step has run, so this is the fit made on enabling.
        EXPECT_NEAR(camera->GetFieldOfView(), c.fov, 1e-3f);
        engine::Object::DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(FitModelsByAspectFOVTest, FitsAgainWhenTheScreenChanges) {
    Screen(1920, 1080);
    engine::Camera* camera = nullptr;
    Make(camera);
    // The size is still the one fitted on enabling, so this frame leaves the view as it is.
    world.Step();
    EXPECT_NEAR(camera->GetFieldOfView(), 22, 1e-3f);
    Screen(1440, 1080);
    world.Step();
    EXPECT_NEAR(camera->GetFieldOfView(), 29.0597f, 1e-3f);
}

TEST_F(FitModelsByAspectFOVTest, AnOrthographicCameraIsLeftAlone) {
    Screen(1440, 1080);
    engine::GameObject* go = engine::GameObject::Create("Ortho");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // A fit at 4:3 would give 29.06, so an unchanged 45 shows that the camera was skipped both on
    // enabling and in Update.
    camera->SetFieldOfView(45);
    TestComponents::Add<FitModelsByAspectFOV>(*go, "{}");
    world.Step();
    EXPECT_EQ(camera->GetFieldOfView(), 45.0f);

    // An orthographic target gives way to the perspective camera on the component's own object.
    engine::GameObject* own = engine::GameObject::Create("Perspective");
    auto* perspective = own->AddComponent<engine::Camera>();
    // The key 1 in the JSON stands for the orthographic camera made above. Its view is compared
    // again at the end, to show that the fit went to the other camera only.
    TestComponents::Add<FitModelsByAspectFOV>(*own, R"({"targetCamera": 1})", {{1, camera}});
    EXPECT_NEAR(perspective->GetFieldOfView(), 29.0597f, 1e-3f);
    EXPECT_EQ(camera->GetFieldOfView(), 45.0f);
}

}  // namespace
}  // namespace game
