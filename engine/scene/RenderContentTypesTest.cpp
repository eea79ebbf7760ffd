// Renderers, particles and materials as content files write them: where a material comes from, who shares it,
// and what a bad look does to the load.

#include <gtest/gtest.h>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneLoader.h"
#include "engine/testing/TestWorld.h"

namespace engine {
namespace {

// Gives every test a fresh world and load context over the fixtures in the looks folder. Build
// turns JSON text into objects, and Child and Get fetch them by name, so the assertions run on
// what the loader made and not on the JSON.
class RenderContentTypesTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the test world exists by the time the
    // content root is set. Relative paths in the tests, such as "materials/Lava.mat", are looked
    // up below this root.
    RenderContentTypesTest() { ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/engine/scene/fixtures/looks"); }

    // One root with the objects of `objects` (a JSON list) as children, built as a scene load builds them.
    GameObject* Build(const std::string& objects) {
        // BuildTemplate accepts a single root object, so the list is spliced in as the children of
        // "Root". `objects` must therefore be the text of a whole JSON list, brackets included.
        // Object paths in messages start at that root, for example "Root/Broken".
        GameObject* parent = GameObject::Create("Parent");
        // The two construction calls must stay paired around the build. Nothing returns between
        // them, so EndConstruction is reached even when BuildTemplate gives null.
        world.App().BeginConstruction();
        GameObject* root =
            SceneLoader::BuildTemplate(ParseJson(R"({"objects": [{"name": "Root", "children": )" + objects + "}]}"),
                                       *parent->GetTransform(), context, "Root");
        world.App().EndConstruction();
        return root;
    }
    // Null when the root has no such object. The tests pass the names of direct children of
    // "Root".
    static GameObject* Child(GameObject* root, const std::string& name) {
        Transform* t = root->GetTransform()->Find(name);
        return t ? t->GetGameObject() : nullptr;
    }
    // Null both when the object is missing and when it lacks a T. Tests that dereference the
    // result at once rely on the build having made that component.
    template <class T>
    static T* Get(GameObject* root, const std::string& name) {
        GameObject* go = Child(root, name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    testing::TestWorld world;
    // Only a label here: the documents come from strings in the tests, and this path is what
    // messages name as their source.
    LoadContext context{"scenes/Looks.json"};
};

// The fixture catalogue and resource folder lead to the same assets as the plain file path. The
// checks compare pointers as well as values, because a second copy with equal values would still
// break sharing between renderers.
TEST_F(RenderContentTypesTest, MaterialsComeFromAFileTheCatalogueAResourcePathOrInline) {
    GameObject* root = Build(R"([
        {"name": "File", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"file": "materials/Lava.mat"}]}}]},
        {"name": "Address", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"address": "Looks/Lava"}]}}]},
        {"name": "Resource", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"resource": "Looks/Ghost"}]}}]},
        {"name": "Inline", "components": [{"type": "MeshRenderer", "fields": {"materials": [
            {"type": "Material", "name": "Beacon", "fields": {"shader": "Unlit", "color": [0, 0, 1]}},
            {"resource": "Looks/Ghost"}]}}]}])");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);

    const Material* lava = Get<MeshRenderer>(root, "File")->GetSharedMaterial();
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava, Get<MeshRenderer>(root, "Address")->GetSharedMaterial()) << "one file, one material";
    EXPECT_EQ(lava->GetName(), "Lava");
    EXPECT_EQ(lava->GetShader(), Shader::Find("Standard"));
    // 87 and 34 are the bytes 0x57 and 0x22, so this is the colour #FF5722 with each channel
    // divided by 255.
    EXPECT_EQ(lava->GetColor(), Color(1, 87.0f / 255, 34.0f / 255));
    EXPECT_EQ(lava->GetColor("_EmissionColor"), Color(1, 0.3f, 0));
    ASSERT_NE(lava->GetMainTexture().AsTexture2D(), nullptr);
    EXPECT_EQ(lava->GetMainTexture().AsTexture2D()->GetName(), "Checker");
    EXPECT_EQ(lava->GetMainTextureScale(), Vector2(4, 2));
    EXPECT_EQ(lava->GetMainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(lava->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(lava->GetColor("_RimColor"), Color(0, 0, 1));
    EXPECT_EQ(lava->GetVector("_Wind"), Vector4(1, 0, 0.5f, 2));
    EXPECT_TRUE(lava->IsKeywordEnabled("SHINE_ON"));
    EXPECT_EQ(lava->GetRenderQueue(), 2100);
    EXPECT_EQ(lava->GetBlendMode(), BlendMode::Opaque);

    // A transparent material blends without writing depth and draws in the transparent queue.
    const Material* ghost = Get<MeshRenderer>(root, "Resource")->GetSharedMaterial();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->IsTransparent());
    EXPECT_EQ(ghost->GetBlendMode(), BlendMode::Alpha);
    EXPECT_FALSE(ghost->GetZWrite());
    EXPECT_EQ(ghost->GetRenderQueue(), RenderQueue::Transparent);

    // A list of materials fills the slots in its own order: the inline material is slot 0 and the
    // resource is slot 1. The last check shows that a material named by a later slot is shared
    // just like one in a first slot.
    const std::vector<Material*> slots = Get<MeshRenderer>(root, "Inline")->GetSharedMaterials();
    ASSERT_EQ(slots.size(), 2u);
    ASSERT_NE(slots[0], nullptr);
    EXPECT_EQ(slots[0]->GetName(), "Beacon");
    EXPECT_EQ(slots[0]->GetShader(), Shader::Find("Unlit"));
    EXPECT_EQ(slots[1], ghost);
}

// The two flags name one material in different ways, by file and by address, so sharing has to
// follow the loaded asset and not the spelling of the reference.
TEST_F(RenderContentTypesTest, RenderersNamingOneMaterialShareItAndTheirOwnCopyIsMadeAtRunTime) {
    GameObject* root = Build(R"([
        {"name": "Flag A", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"file": "materials/Lava.mat"}]}}]},
        {"name": "Flag B", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"address": "Looks/Lava"}]}}]}])");
    ASSERT_NE(root, nullptr);
    auto* a = Get<MeshRenderer>(root, "Flag A");
    auto* b = Get<MeshRenderer>(root, "Flag B");
    // Writes to the shared object itself, so the other flag sees green without being touched.
    a->GetSharedMaterial()->SetColor(Color(0, 1, 0));
    EXPECT_EQ(b->GetSharedMaterial()->GetColor(), Color(0, 1, 0)) << "changed once for both";

    // GetMaterial hands flag A a material of its own. The shared one was made green just before,
    // so if the magenta written here leaked into it, the last check would notice.
    Material* own = a->GetMaterial();
    EXPECT_NE(own, b->GetSharedMaterial());
    own->SetColor(Color(1, 0, 1));
    EXPECT_EQ(b->GetSharedMaterial()->GetColor(), Color(0, 1, 0));
}

// The table covers references that fail while a component's fields are read; the second half
// covers bad values inside a material file that does load. In both, the mistake must end up in the
// log and not as a failed build.
TEST_F(RenderContentTypesTest, ABadLookIsLoggedOnceWithItsPlaceAndTheLoadGoesOnWithDefaults) {
    // One broken look: `what` labels the trace when a check fails, `fields` is a complete JSON
    // object spliced in as the renderer's "fields", and `logged` is a piece of the message that
    // must appear.
    struct Case {
        const char* what;
        const char* fields;  // of a MeshRenderer
        const char* logged;
    };
    const Case cases[] = {
        {"an unknown shader",
         R"({"materials": [{"type": "Material", "fields": {"shader": "Toon/Outline", "color": [0, 1, 0]}}]})",
         "there is no shader called \"Toon/Outline\""},
        {"a missing material", R"({"materials": [{"file": "materials/Nowhere.mat"}]})",
         "the file 'materials/Nowhere.mat' could not be loaded"},
        {"a missing texture",
         R"({"materials": [{"type": "Material", "fields": {"mainTexture": {"file": "textures/Missing.png"}}}]})",
         "the file 'textures/Missing.png' could not be loaded"},
        {"a material that is not one", R"({"materials": [{"resource": "Looks/Nothing"}]})",
         "no resource at 'Looks/Nothing' holds a Material"},
    };
    // The log is cleared and a new context made for each case, so the counts of 1 below belong to
    // that case alone and an earlier message cannot satisfy a later check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.ClearLog();
        LoadContext local("scenes/Bad.json");
        GameObject* parent = GameObject::Create("Parent");
        // The flag is the template's root here, not a child of "Root" as in Build, so its path in
        // messages is just 'Flag'. The sprite renderer is listed after the broken component to
        // show that later entries are still built.
        GameObject* root = SceneLoader::BuildTemplate(
            ParseJson(
                std::string(R"({"objects": [{"name": "Flag", "components": [{"type": "MeshRenderer", "fields": )") +
                c.fields + R"(}, {"type": "SpriteRenderer"}]}]})"),
            *parent->GetTransform(), local, "Flag");
        ASSERT_NE(root, nullptr);
        EXPECT_NE(root->GetComponent<SpriteRenderer>(), nullptr) << "the load went on";
        // The first count pins the reason and the second pins the place. Together they show that
        // the mistake was reported once and that the renderer raised no further error of its own.
        ASSERT_EQ(world.LogCount(c.logged), 1);
        EXPECT_EQ(world.LogCount("Content error in 'scenes/Bad.json', object 'Flag', component 'MeshRenderer'"), 1);
    }

    // A material file with bad values is still a material: each value is logged with the file and keeps its default.
    world.ClearLog();
    GameObject* root = Build(
        R"([{"name": "Broken", "components": [{"type": "MeshRenderer", "fields": {"materials": [{"file": "materials/Broken.mat"}]}}]}])");
    const Material* broken = Get<MeshRenderer>(root, "Broken")->GetSharedMaterial();
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->GetShader(), Shader::Find("Standard"));
    EXPECT_EQ(broken->GetColor(), Color(0, 1, 0));
    EXPECT_EQ(broken->GetMainTexture().AsTexture2D(), nullptr);
    // The messages name the material file and not the scene that uses it, because the mistakes sit
    // in that file. The next check picks out one of the three.
    EXPECT_EQ(world.LogCount("Content error in 'materials/Broken.mat', material 'Broken'"), 3);
    EXPECT_EQ(world.LogCount("field 'floats': '_Glossiness': expected a number"), 1);
}

// The first document writes its ranges in all three accepted forms: a list, an object with "min"
// and "max", and a single number. The second document holds mistakes in two modules.
TEST_F(RenderContentTypesTest, AParticleSystemReadsEveryModuleAndPlaysItsBurst) {
    GameObject* root = Build(R"([{"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {
        "main": {"duration": 2, "loop": false, "startLifetime": [0.5, 1], "startSpeed": 3, "startSize": {"min": 0.1, "max": 0.2},
                 "startRotation": [0, 180], "startColor": "#FFD700", "gravityModifier": 1, "simulationSpace": "World",
                 "playOnAwake": true, "maxParticles": 50, "stopAction": "Destroy", "useUnscaledTime": true},
        "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 20}, {"time": 0.5, "count": 5, "cycles": 2, "repeatInterval": 0.1}]},
        "shape": {"shapeType": "Sphere", "radius": 0.4},
        "overLifetime": {"enabled": true, "endColor": [1, 1, 1, 0], "endSize": 0.2},
        "materials": [{"type": "Material", "fields": {"shader": "Particles/Additive"}}],
        "randomSeed": 7}}]}])");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);
    auto* ps = Get<ParticleSystem>(root, "Burst");
    ASSERT_NE(ps, nullptr);
    EXPECT_FLOAT_EQ(ps->main.duration, 2);
    EXPECT_FALSE(ps->main.loop);
    // The list [0.5, 1] is read as minimum and maximum. Further down, the single number 3 gives
    // startSpeed a minimum of 3, and the object form gives startSize its maximum of 0.2.
    EXPECT_FLOAT_EQ(ps->main.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 1);
    EXPECT_FLOAT_EQ(ps->main.startSpeed.min, 3);
    EXPECT_FLOAT_EQ(ps->main.startSize.max, 0.2f);
    EXPECT_FLOAT_EQ(ps->main.startRotation.max, 180);
    // #FFD700 split into bytes is 255, 215 and 0, which gives 1, 215/255 and 0.
    EXPECT_EQ(ps->main.startColor, Color(1, 215.0f / 255, 0));
    EXPECT_EQ(ps->main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->main.maxParticles, 50);
    EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::Destroy);
    EXPECT_TRUE(ps->main.useUnscaledTime);
    ASSERT_EQ(ps->emission.bursts.size(), 2u);
    // The second burst is the one with "cycles" written out, so this also checks that bursts keep
    // the order of the list.
    EXPECT_EQ(ps->emission.bursts[1].cycles, 2);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Sphere);
    EXPECT_TRUE(ps->overLifetime.enabled);
    EXPECT_FLOAT_EQ(ps->overLifetime.endSize, 0.2f);
    EXPECT_EQ(ps->overLifetime.startSize, 1) << "a member left out keeps its default";
    EXPECT_EQ(ps->randomSeed, 7u);
    ASSERT_NE(ps->GetSharedMaterial(), nullptr);
    EXPECT_EQ(ps->GetSharedMaterial()->GetShader(), Shader::Find("Particles/Additive"));

    // It plays on awake: the first burst at once, each particle turned as authored.
    world.Step(2);
    // Exactly 20 because nothing else adds or removes particles yet: the rate over time is 0, the
    // second burst waits until 0.5 seconds, and the shortest lifetime is also 0.5 seconds.
    // Stepping much further would change the count.
    EXPECT_EQ(ps->GetParticleCount(), 20);
    for (const auto& p : ps->GetParticles()) {
        EXPECT_GE(p.rotation, 0);
        EXPECT_LE(p.rotation, 180);
    }

    // This bad build comes last because it shares the fixture's context, whose error count was
    // expected to be 0 above. A range takes one or two numbers, so three are refused, and the
    // mistake in "main" does not keep "shape" from being read.
    world.ClearLog();
    Build(R"([{"name": "Odd", "components": [{"type": "ParticleSystem", "fields": {
        "main": {"startSize": [1, 2, 3], "looping": true}, "shape": {"shapeType": "Star"}}}]}])");
    EXPECT_EQ(world.LogCount("component 'ParticleSystem': field 'main': 'startSize'"), 1);
    EXPECT_EQ(world.LogCount("field 'shape': 'shapeType': \"Star\" is not a ParticleSystemShapeType name"), 1);
}

// Covers the two ways to name a mesh, as a built-in shape ("Cylinder") and as a file, on both
// kinds of component that take one.
TEST_F(RenderContentTypesTest, SpritesSquashedShapesAndMeshFilesDrawAsWritten) {
    GameObject* root = Build(R"([
        {"name": "Star", "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"file": "textures/Checker.png"},
                                          "color": [1, 1, 1, 0.5], "flipX": true, "sortingOrder": 3}}]},
        {"name": "Trampoline", "components": [{"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": "Cylinder",
                                                "blendShapeWeights": [100], "color": "#8E24AA"}}]},
        {"name": "Lifted", "components": [{"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": {"file": "meshes/Tri.mesh"},
                                                "blendShapeWeights": [50]}}]},
        {"name": "Plate", "components": [{"type": "MeshFilter", "fields": {"mesh": {"file": "meshes/Tri.mesh"}}}]}])");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(context.ErrorCount(), 0);
    auto* sprite = Get<SpriteRenderer>(root, "Star");
    ASSERT_NE(sprite->GetSprite(), nullptr);
    // The field names an image file, yet the renderer holds a sprite, so the check goes through
    // the sprite to the texture behind it.
    EXPECT_EQ(sprite->GetSprite()->GetTexture()->GetName(), "Checker");
    EXPECT_TRUE(sprite->GetFlipX());
    EXPECT_EQ(sprite->GetColor(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(sprite->GetSortingOrder(), 3);

    // The cube and the cylinder squash by their first blend shape: flatter and wider.
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Cylinder})
        EXPECT_EQ(PrimitiveMesh::Get(type)->GetBlendShapeIndex(PrimitiveMesh::kSquashShape), 0);
    auto* trampoline = Get<SkinnedMeshRenderer>(root, "Trampoline");
    EXPECT_EQ(trampoline->GetSharedMesh(), PrimitiveMesh::Get(PrimitiveType::Cylinder));
    EXPECT_FLOAT_EQ(trampoline->GetBlendShapeWeight(0), 100);
    // GetDrawMesh gives the mesh with the weights applied, while the built-in cylinder keeps its
    // own form. Comparing the two bounds shows the squash as less than three quarters of the
    // height and a greater width.
    const Bounds flat = trampoline->GetDrawMesh()->GetBounds();
    const Bounds round = PrimitiveMesh::Get(PrimitiveType::Cylinder)->GetBounds();
    EXPECT_LT(flat.size().y, round.size().y * 0.75f);
    EXPECT_GT(flat.size().x, round.size().x);
    // #8E24AA is 142, 36 and 170 in bytes. The object names no material, so the tint has to show
    // on the material the renderer has by default.
    EXPECT_EQ(trampoline->GetSharedMaterial()->GetColor(), Color(142.0f / 255, 36.0f / 255, 170.0f / 255));

    // "Plate" and "Lifted" name the same mesh file through different component types. The pointer
    // check below expects one loaded mesh for both.
    const Mesh* tri = Get<MeshFilter>(root, "Plate")->GetSharedMesh();
    ASSERT_NE(tri, nullptr);
    EXPECT_EQ(tri->GetName(), "Tri");
    EXPECT_EQ(tri->GetVertexCount(), 3);
    EXPECT_EQ(tri->GetNormals().size(), 3u) << "normals are worked out when the file has none";
    EXPECT_EQ(Get<SkinnedMeshRenderer>(root, "Lifted")->GetSharedMesh(), tri);
    // The weight of 50 moves only the mesh that is drawn; the shared mesh was just shown to be the
    // same object that "Plate" uses. The tolerance allows for rounding in the blend.
    EXPECT_NEAR(Get<SkinnedMeshRenderer>(root, "Lifted")->GetDrawMesh()->GetBounds().center.y, 1.0f, 1e-5f);

    world.ClearLog();
    Build(R"([{"name": "Broken", "components": [{"type": "MeshFilter", "fields": {"mesh": {"file": "meshes/Bad.mesh"}}},
                                               {"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": "Teapot"}}]}])");
    // Both mistakes sit on one object, so finding both messages shows that the first failure did
    // not stop the second component's fields. A plain string is taken as a built-in shape name,
    // which is why "Teapot" is not reported as a file.
    EXPECT_EQ(world.LogCount("the file 'meshes/Bad.mesh' could not be loaded"), 1);
    EXPECT_EQ(world.LogCount("\"Teapot\" is not a built-in shape"), 1);
}

}  // namespace
}  // namespace engine
