#include "framework/layout/FitWorldContainerToCamera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"

namespace game {
namespace {

using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual;
}

// A camera at the origin looking along +Z with a 60° vertical view on a 1920 × 1080 screen, and a container
// holding a unit cube one unit to the right of the container's origin.
class FitWorldContainerToCameraTest : public ::testing::Test {
protected:
    FitWorldContainerToCameraTest() {
        engine::RenderSystem::Get().SetHeadlessScreenSize(1920, 1080);
        camera = engine::GameObject::Create("Reward Camera")->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60);
        container = engine::GameObject::Create("Reward");
        container->GetTransform()->SetPosition({3, 1, 10});
        cube = engine::PrimitiveMesh::CreateObject(engine::PrimitiveType::Cube);
        cube->GetTransform()->SetParent(container->GetTransform(), false);
        cube->GetTransform()->SetLocalPosition({1, 0, 0});
    }
    FitWorldContainerToCamera* Fit(const std::string& fields = "") {
        return TestComponents::Add<FitWorldContainerToCamera>(
            *container, R"({"_camera": 1)" + (fields.empty() ? "" : ", " + fields) + "}", {{1, camera}});
    }
    Vector3 CubeCentre() const { return cube->GetTransform()->GetPosition(); }

    engine::testing::TestWorld world;
    engine::Camera* camera = nullptr;
    engine::GameObject* container = nullptr;
    engine::GameObject* cube = nullptr;
};

TEST_F(FitWorldContainerToCameraTest, CentresTheDrawnBoxOnTheViewAxisAndScalesItToFill) {
    // The cube's centre (4, 1, 10) is 10 deep: it moves to (0, 0, 10). Its near face, 9.5 deep, spans
    // 1 / (2 × 9.5 × tan 30°) = 0.0912 of the view's height and 0.0513 of its width: the height limits, and
    // 0.9 / 0.0912 = 9.873. The scale moves the cube out to 9.873 from the origin, so it is centred again.
    cube->SetActive(false);  // hidden renderers count too
    Fit();
    const float scale = 9.87269f;
    ExpectNear(container->GetTransform()->GetLocalScale(), Vector3::one() * scale);
    ExpectNear(CubeCentre(), {0, 0, 10});
    ExpectNear(container->GetTransform()->GetPosition(), {-scale, 0, 10});
}

TEST_F(FitWorldContainerToCameraTest, APerspectiveDepthIsKeptWithinItsRange) {
    container->GetTransform()->SetPosition({0, 0, 80});
    Fit(R"("_maxZFromCamera": 50)");
    EXPECT_NEAR(CubeCentre().z, 50, 1e-3f);
    EXPECT_NEAR(CubeCentre().x, 0, 1e-3f);
}

TEST_F(FitWorldContainerToCameraTest, NothingToDrawMeansNothingMoves) {
    engine::Object::DestroyImmediate(cube);
    Fit();
    ExpectNear(container->GetTransform()->GetPosition(), {3, 1, 10});
    ExpectNear(container->GetTransform()->GetLocalScale(), Vector3::one());
}

TEST_F(FitWorldContainerToCameraTest, WithAutoUpdateAScreenChangeFitsAgain) {
    for (bool autoUpdate : {false, true}) {
        SCOPED_TRACE(autoUpdate ? "auto update" : "fit once");
        engine::RenderSystem::Get().SetHeadlessScreenSize(1920, 1080);
        FitWorldContainerToCamera* fit = Fit(autoUpdate ? R"("_autoUpdate": true)" : "");
        world.Step();
        container->GetTransform()->SetPosition({5, 5, 10});
        engine::RenderSystem::Get().SetHeadlessScreenSize(1080, 1080);
        world.Step();
        EXPECT_EQ(CubeCentre().x < 1e-3f, autoUpdate) << CubeCentre();
        engine::Object::DestroyImmediate(fit);
    }
}

}  // namespace
}  // namespace game
