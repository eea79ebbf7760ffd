/*
 * Checks the fitted trigger, the full timeline of a touch and the difference between player and
 * bots. PlatformRig builds a cube platform with a solid collider, a trigger and a touch mark, then
 * runs one frame so that Start has done its fitting. The tests move or create runners at the
 * platform, step the world to moments just before or after each change, and read the colliders,
 * height, alpha and mark.
 */
#include "modes/levelobjects/DisappearingPlatform.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/RunnerRig.h"

namespace game {
namespace {

using engine::Vector3;
using testing::RunnerRig;

constexpr float kHeight = 2;
constexpr float kWarning = 1.4f;  // the default _disappearingTime

// The platform's object carries two box colliders, so the solid one and the trigger are kept and
// passed separately; a lookup by type could not tell them apart.
struct PlatformRig {
    explicit PlatformRig(bool interactWithBot = false) {
        engine::Mesh* cube = engine::PrimitiveMesh::Get(engine::PrimitiveType::Cube);
        engine::Material* lit = engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit);
        engine::GameObject* root = engine::GameObject::Create("Platform");
        root->GetTransform()->SetLocalPosition(Vector3(0, kHeight, 0));
        root->AddComponent<engine::MeshFilter>()->SetSharedMesh(cube);
        renderer = root->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(lit);
        solid = root->AddComponent<engine::BoxCollider>();
        trigger = root->AddComponent<engine::BoxCollider>();
        trigger->SetIsTrigger(true);
        engine::GameObject* container = engine::GameObject::Create("Touch");
        container->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* markObject = engine::GameObject::Create("Mark");
        markObject->GetTransform()->SetParent(container->GetTransform(), false);
        markObject->SetActive(false);
        mark = markObject->AddComponent<engine::MeshRenderer>();
        mark->SetSharedMaterial(lit);
        // GetMaterial makes a copy for the mark, so the built-in material stays as it is. The red
        // equals the colour that Restore puts back, which the timeline test compares against.
        mark->GetMaterial()->SetColor(engine::Color(1, 0, 0, 1));
        platform = TestComponents::Add<DisappearingPlatform>(
            *root,
            interactWithBot ? R"({"_interactWithBot": true, "_touchEffectTransfrom": 1, "_touchEffectContainer": 2,
                                 "_touchEffectRenderer": 3, "_meshRenderer": 4, "_collider": 5, "_trigger": 6,
                                 "_meshFilter": 7})"
                            : R"({"_touchEffectTransfrom": 1, "_touchEffectContainer": 2, "_touchEffectRenderer": 3,
                                 "_meshRenderer": 4, "_collider": 5, "_trigger": 6, "_meshFilter": 7})",
            {{1, markObject->GetTransform()},
             {2, container->GetTransform()},
             {3, mark},
             {4, renderer},
             {5, solid},
             {6, trigger},
             {7, root->GetComponent<engine::MeshFilter>()}});
        rig.Step();  // the first frame fits the trigger
    }
    float Height() const { return platform->GetTransform()->GetLocalPosition().y; }
    float Alpha() { return renderer->GetMaterial()->GetColor().a; }
    engine::Transform* Container() const { return mark->GetTransform()->GetParent(); }

    // Declared before the other members, so the rig is ready when the constructor body creates
    // objects.
    RunnerRig rig;
    DisappearingPlatform* platform = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::MeshRenderer* mark = nullptr;
    engine::BoxCollider* solid = nullptr;
    engine::BoxCollider* trigger = nullptr;
};

TEST(DisappearingPlatformTest, TheTriggerIsFittedToTheMeshAndRaised) {
    PlatformRig p;
    // The cube is 1 high and the default extra is 0.65, so the height becomes 1.65 and the centre
    // rises by 0.325. The mark keeps a scale of 1 because it takes the mesh size without the
    // extra.
    EXPECT_EQ(p.trigger->GetSize(), Vector3(1, 1.65f, 1));
    EXPECT_EQ(p.trigger->GetCenter(), Vector3(0, 0.325f, 0));
    EXPECT_EQ(p.mark->GetTransform()->GetLocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(p.trigger->IsEnabled());
}

TEST(DisappearingPlatformTest, ThePlayerMakesItGiveWayForASecondThenItComesBack) {
    PlatformRig p;
    // The player starts far away, so that the touch comes from the move and not from its creation.
    BikeController* player = p.rig.MakeRunner("Player", Vector3(30, kHeight + 1, 0));
    p.rig.Step();
    RunnerRig::MoveTo(player, Vector3(3, kHeight + 1, 0));  // inside the raised part of the trigger
    p.rig.Step();
    EXPECT_TRUE(p.platform->IsDisappearing());
    EXPECT_TRUE(p.mark->GetGameObject()->IsActiveInHierarchy()) << "the touch mark shows";

    // A second touch meanwhile changes nothing: the timeline below holds.
    RunnerRig::MoveTo(player, Vector3(30, kHeight + 1, 0));
    // Leaving for 0.5 s and coming back produces a second entry while the warning is still
    // running.
    p.rig.StepSeconds(0.5f);
    RunnerRig::MoveTo(player, Vector3(3, kHeight + 1, 0));
    // This reaches about 1.36 s after the touch, 0.04 s before the colliders go off at 1.4 s.
    p.rig.StepSeconds(kWarning - 0.5f - 0.04f);
    EXPECT_TRUE(p.solid->IsEnabled()) << "still solid while the mark spreads";
    // The mark grows towards 1.2 and its easing slows near the end, so it is well past 1.1 by now.
    EXPECT_GT(p.Container()->GetLocalScale().x, 1.1f);

    // Now about 1.62 s: the sinking ended at 1.6 s, so the platform is one unit lower and fully
    // faded.
    p.rig.StepSeconds(DisappearingPlatform::SINK_TIME + 0.06f);
    EXPECT_FALSE(p.solid->IsEnabled());
    EXPECT_FALSE(p.trigger->IsEnabled());
    EXPECT_NEAR(p.Height(), kHeight - DisappearingPlatform::SINK_DEPTH, 1e-3f);
    EXPECT_NEAR(p.Alpha(), 0, 1e-3f);

    // Now about 2.52 s, shortly before the colliders return at 2.6 s.
    p.rig.StepSeconds(DisappearingPlatform::GONE_TIME - 0.1f);
    EXPECT_FALSE(p.solid->IsEnabled()) << "passable for the whole second";

    // Now about 2.86 s, past the end of the rise at 2.8 s, so Restore has run and everything must
    // be back at its starting values.
    p.rig.StepSeconds(0.1f + DisappearingPlatform::SINK_TIME + 0.04f);
    EXPECT_TRUE(p.solid->IsEnabled());
    EXPECT_TRUE(p.trigger->IsEnabled());
    EXPECT_NEAR(p.Height(), kHeight, 1e-3f);
    EXPECT_NEAR(p.Alpha(), 1, 1e-3f);
    EXPECT_FALSE(p.mark->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(p.Container()->GetLocalScale(), Vector3::one());
    EXPECT_EQ(p.mark->GetMaterial()->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(p.platform->IsDisappearing());
}

TEST(DisappearingPlatformTest, BotsSetItOffOnlyWhenItInteractsWithThem) {
    // Each pass builds a new platform and world, so the first result cannot affect the second.
    for (bool interact : {false, true}) {
        SCOPED_TRACE(interact ? "interacts with bots" : "player only");
        PlatformRig p(interact);
        p.rig.MakeRunner("Bot", Vector3(3, kHeight + 1, 0), RunnerRig::kBotLayer);
        p.rig.Step(2);
        EXPECT_EQ(p.platform->IsDisappearing(), interact);
        // The mark is shown only by Disappear, so it must stay off when the bot is ignored.
        EXPECT_EQ(p.mark->GetGameObject()->IsActiveSelf(), interact);
    }
}

}  // namespace
}  // namespace game
