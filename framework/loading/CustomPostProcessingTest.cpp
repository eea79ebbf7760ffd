// The camera's full-screen pass is there while the component is enabled.
#include "framework/loading/CustomPostProcessing.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"

using namespace game;

// Follows the camera's list of passes as the material is set, the component is switched off and
// on, and the material is set once more.
TEST(CustomPostProcessingTest, CopiesTheCameraImageThroughItsMaterialWhileEnabled) {
    engine::testing::TestWorld world;
    engine::testing::TestAssets assets;
    engine::Material* material = assets.Keep(engine::Material::Create(engine::Shader::Find("Hidden/Blit")));
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* post = camera->GetGameObject()->AddComponent<CustomPostProcessing>();
    // The component was enabled when it was added, but OnEnable adds nothing without a material.
    EXPECT_TRUE(camera->GetFullScreenPasses().empty()) << "no material, no pass";

    post->SetMaterial(material);
    EXPECT_EQ(camera->GetFullScreenPasses(), std::vector<engine::Material*>{material});
    post->SetEnabled(false);
    EXPECT_TRUE(camera->GetFullScreenPasses().empty());
    post->SetEnabled(true);
    // Enabling has already added the pass, so SetMaterial must take it away before adding it
    // again, or the count would be 2.
    post->SetMaterial(material);
    EXPECT_EQ(camera->GetFullScreenPasses().size(), 1u) << "set again, still one pass";
}
