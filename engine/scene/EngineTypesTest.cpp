// The engine's own components as content files name them.
#include "engine/scene/EngineTypes.h"

#include <gtest/gtest.h>

#include "engine/assets/LoadContext.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Builds objects from inline JSON and reads settings back through the components' getters, to show
// that content names reach the right accessors. Each test first makes a TestWorld and a
// LoadContext, then calls Build, which parses the text and has the scene loader build the template
// under a new "Parent" object. The context belongs to the test, so errors can be counted after the
// build. Bad values are mixed in with good ones to show that a refused field does not stop the
// rest.
GameObject* Build(const char* json, LoadContext& context) {
    GameObject* parent = GameObject::Create("Parent");
    return SceneLoader::BuildTemplate(ParseJson(json), *parent->GetTransform(), context, "Thing");
}

TEST(EngineTypesTest, BodiesAndCollidersReadTheirSettingsThroughTheirSetters) {
    testing::TestWorld world;
    LoadContext context("bike.json");
    // Two Rigidbody entries on one object: the first carries the settings to read back, the last a
    // mass to be refused.
    GameObject* bike = Build(R"({"objects": [{"name": "Bike", "components": [
        {"type": "Rigidbody", "fields": {"mass": 12, "drag": 0.1, "angularDrag": 2, "useGravity": false,
                                         "interpolation": "Interpolate", "maxAngularVelocity": 14, "constraints": 80}},
        {"type": "BoxCollider", "fields": {"center": [0, 0.1, 0], "size": [0.5, 0.6, 1.9], "friction": 0.2}},
        {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}},
        {"type": "CapsuleCollider", "fields": {"height": 1.2, "radius": 0.25, "direction": 2, "bounciness": 0.5}},
        {"type": "Rigidbody", "fields": {"mass": -1}}]}]})",
                             context);
    ASSERT_NE(bike, nullptr);
    // With two bodies present this finds the first one, as the mass of 12 confirms.
    const auto* body = bike->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->GetMass(), 12);
    EXPECT_FLOAT_EQ(body->GetDrag(), 0.1f);
    EXPECT_FLOAT_EQ(body->GetAngularDrag(), 2);
    EXPECT_FALSE(body->GetUseGravity());
    // Content gives the enumerator's name as a string, not its number.
    EXPECT_EQ(body->GetInterpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_FLOAT_EQ(body->GetMaxAngularVelocity(), 14);
    // The JSON gives flags as a plain integer, and 80 must equal these two combined. Changing the
    // enum's values would change what existing content means.
    EXPECT_EQ(body->GetConstraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    const auto* box = bike->GetComponent<BoxCollider>();
    // Exact comparison works because 0.1 from the JSON, narrowed to float, is the same value as
    // 0.1f.
    EXPECT_EQ(box->GetCenter(), Vector3(0, 0.1f, 0));
    EXPECT_EQ(box->GetSize(), Vector3(0.5f, 0.6f, 1.9f));
    // Friction is registered once for Collider, so this also checks that a box takes in its base's
    // properties. The sphere's isTrigger and the capsule's bounciness do the same below.
    EXPECT_FLOAT_EQ(box->GetFriction(), 0.2f);
    EXPECT_TRUE(bike->GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_FLOAT_EQ(bike->GetComponent<SphereCollider>()->GetRadius(), 0.3f);
    const auto* capsule = bike->GetComponent<CapsuleCollider>();
    // The direction is a plain number in content, unlike the enums written by name.
    EXPECT_EQ(capsule->GetDirection(), 2);
    EXPECT_FLOAT_EQ(capsule->GetBounciness(), 0.5f);
    // A value the setter refuses is refused as from code: logged, the old value kept.
    std::vector<Rigidbody*> bodies;
    bike->GetComponents(bodies);
    // An assertion, not an expectation, because the next line indexes the second element.
    ASSERT_EQ(bodies.size(), 2u);
    // The mass a new body starts with, still there after -1.
    EXPECT_FLOAT_EQ(bodies[1]->GetMass(), 1);
}

TEST(EngineTypesTest, ShapesCamerasLightsAndSoundsReadTheirSettings) {
    testing::TestWorld world;
    LoadContext context("track.json");
    // Two MeshFilter entries: a known shape and, at the very end, an unknown one that must not
    // spoil the components before it.
    GameObject* root = Build(R"({"objects": [{"name": "Track", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Cylinder"}},
        {"type": "MeshRenderer", "fields": {"color": "#FF8000"}},
        {"type": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.2, "farClipPlane": 400,
                                      "clearFlags": "SolidColor", "backgroundColor": [0.5, 0.8, 1]}},
        {"type": "AudioListener"},
        {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.9, 0.8], "intensity": 1.2}},
        {"type": "AudioSource", "fields": {"volume": 0.5, "pitch": 1.1, "playOnAwake": false, "loop": true}},
        {"type": "MeshFilter", "fields": {"mesh": "Teapot"}}]}]})",
                             context);
    ASSERT_NE(root, nullptr);
    // Compares pointers: the field must give the shared built-in mesh, not a copy of it.
    EXPECT_EQ(root->GetComponent<MeshFilter>()->GetSharedMesh(), PrimitiveMesh::Get(PrimitiveType::Cylinder));
    const Material* material = root->GetComponent<MeshRenderer>()->GetSharedMaterial();
    ASSERT_NE(material, nullptr);
    // The hex pairs are divided by 255: FF is 255 and gives 1, 80 is 128 and gives about 0.502, 00
    // gives 0.
    EXPECT_EQ(material->GetColor(), Color(1, 128.0f / 255, 0));
    const auto* camera = root->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 55);
    EXPECT_FLOAT_EQ(camera->GetFarClipPlane(), 400);
    EXPECT_EQ(camera->GetClearFlags(), CameraClearFlags::SolidColor);
    // Three array elements are enough for a colour; the alpha then matches that of the
    // three-argument constructor.
    EXPECT_EQ(camera->GetBackgroundColor(), Color(0.5f, 0.8f, 1));
    EXPECT_NE(root->GetComponent<AudioListener>(), nullptr) << "the camera's ear";
    EXPECT_FLOAT_EQ(root->GetComponent<Light>()->GetIntensity(), 1.2f);
    const auto* sound = root->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(sound->GetVolume(), 0.5f);
    EXPECT_FALSE(sound->GetPlayOnAwake());
    EXPECT_TRUE(sound->GetLoop());
    // An unknown shape name is a content error and leaves the filter without a mesh.
    std::vector<MeshFilter*> filters;
    root->GetComponents(filters);
    // The filter with the bad mesh name is still added, so both are found.
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[1]->GetSharedMesh(), nullptr);
    // Exactly one error, the unknown shape, which also shows that no other field above was
    // refused.
    EXPECT_EQ(context.ErrorCount(), 1);
}

TEST(EngineTypesTest, EachRendererTintsItsOwnCopyOfTheMaterial) {
    testing::TestWorld world;
    LoadContext context("two.json");
    // Two sibling renderers with different colours, read one after the other in the same load.
    GameObject* root = Build(R"({"objects": [{"name": "Two", "children": [
        {"name": "Red", "components": [{"type": "MeshRenderer", "fields": {"color": [1, 0, 0]}}]},
        {"name": "Blue", "components": [{"type": "MeshRenderer", "fields": {"color": [0, 0, 1]}}]}]}]})",
                             context);
    ASSERT_NE(root, nullptr);
    // Find looks for a child by name below the root; the root "Two" has no renderer of its own.
    const Material* red =
        root->GetTransform()->Find("Red")->GetGameObject()->GetComponent<MeshRenderer>()->GetSharedMaterial();
    const Material* blue =
        root->GetTransform()->Find("Blue")->GetGameObject()->GetComponent<MeshRenderer>()->GetSharedMaterial();
    // Both pointers are used below, so the test stops here if either material is missing.
    ASSERT_TRUE(red && blue);
    // With one shared material the later colour would replace the earlier and both objects would
    // look blue.
    EXPECT_NE(red, blue);
    EXPECT_EQ(red->GetColor(), Color(1, 0, 0));
    EXPECT_EQ(blue->GetColor(), Color(0, 0, 1));
}

}  // namespace
}  // namespace engine
