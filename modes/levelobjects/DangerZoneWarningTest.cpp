/*
 * Checks the warning box from creation through fade, restart and hiding, and the case of a missing
 * material. WarningRig builds a world, a source material, a timer text and the warning, and counts
 * completions; the tests then step the world and compare the warning's own material with the
 * source colours. The last test builds its own world, because it needs a warning without a
 * material and a mover that refers to it.
 */
#include "modes/levelobjects/DangerZoneWarning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestAssets.h"
#include "engine/testing/TestWorld.h"
#include "framework/testing/TestComponents.h"
#include "modes/levelobjects/CyclicObstacleMover.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector3;

const Color kBaseEmission(0.8f, 0.1f, 0.1f, 1);

// The numbers in the JSON stand for the objects paired with them in the list after it: 1 is the
// material, 2 the timer text.
struct WarningRig {
    WarningRig() {
        const engine::Material& lit = *engine::RenderSystem::Get().GetBuiltinMaterial(engine::BuiltinMaterial::Lit);
        // The colours are set on a copy, so the built-in lit material that other code shares keeps
        // its own.
        material = assets.Keep(engine::Material::Create(lit));
        material->SetColor(Color(1, 0.2f, 0.2f, 1));
        material->SetColor("_EmissionColor", kBaseEmission);
        engine::GameObject* textObject = engine::GameObject::Create("Timer");
        timer = textObject->AddComponent<engine::Text>();
        zone = engine::GameObject::Create("Warning");
        warning = TestComponents::Add<DangerZoneWarning>(
            *zone,
            R"({"_material": 1, "_size": [4, 2, 6], "_fadeDuration": 1.5, "_targetAlpha": 0.4, "_timerText": 2})",
            {{1, material}, {2, timer}});
        warning->OnFadeComplete.Add([this] { ++completed; });
    }
    engine::Transform* Box() const { return zone->GetTransform()->Find("Warning Box"); }

    // Declared first, so the world exists before the other members and the constructor body that
    // creates objects, and is destroyed after them.
    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    engine::testing::TestAssets assets;
    engine::Material* material = nullptr;
    engine::Text* timer = nullptr;
    engine::GameObject* zone = nullptr;
    DangerZoneWarning* warning = nullptr;
    int completed = 0;
};

TEST(DangerZoneWarningTest, MakesAHiddenSeeThroughBoxOfItsSizeWithoutACollider) {
    WarningRig w;
    EXPECT_FALSE(w.zone->IsActiveSelf());
    engine::Transform* box = w.Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLocalScale(), Vector3(4, 2, 6));
    EXPECT_EQ(box->GetLocalPosition(), Vector3::zero());
    EXPECT_EQ(box->GetGameObject()->GetComponent<engine::Collider>(), nullptr) << "runners pass through";
    engine::Material* own = w.warning->MaterialInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, w.material) << "its own copy";
    // The renderer must draw with the same copy that the warning fades, or the fade would not be
    // seen.
    EXPECT_EQ(box->GetGameObject()->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(), own);
    EXPECT_FLOAT_EQ(own->GetColor().a, 0);
    // Hidden emission is 0.8 / 1024, about 0.00078, hence the very small tolerance.
    EXPECT_NEAR(own->GetColor("_EmissionColor").r, kBaseEmission.r * std::exp2(-10.0f), 1e-7f);
    EXPECT_FLOAT_EQ(w.material->GetColor().a, 1) << "the shared material is left alone";
}

TEST(DangerZoneWarningTest, ShowFadesInWhileTheTimerCountsDownThenHideClearsIt) {
    WarningRig w;
    w.warning->Show();
    EXPECT_TRUE(w.zone->IsActiveSelf());
    // No frame has run yet, so this checks the text that Show writes itself.
    EXPECT_EQ(w.timer->GetText(), "1.5");
    std::vector<std::string> shown;
    // The 90 frames have to cover the whole 1.5 s fade, as the checks below expect one completion.
    for (int frame = 0; frame < 90; ++frame) {
        w.world.Step();
        // Only changes of the text are recorded, so repeated readings collapse into one, while a
        // skipped tenth or a step backwards would still break the comparison.
        if (shown.empty() || shown.back() != w.timer->GetText()) shown.push_back(w.timer->GetText());
    }
    std::vector<std::string> countdown;
    // Counting in whole tenths avoids adding up rounding errors; the list has 16 entries, from
    // "1.5" to "0.0".
    for (int tenths = 15; tenths >= 0; --tenths)
        countdown.push_back(engine::ToString(tenths / 10.0, "F1"));
    EXPECT_EQ(shown, countdown) << "every tenth from the fade duration down to 0.0";
    EXPECT_EQ(w.completed, 1);
    engine::Material* own = w.warning->MaterialInstance();
    EXPECT_NEAR(own->GetColor().a, 0.4f, 1e-4f);
    EXPECT_NEAR(own->GetColor().r, 1, 1e-6f) << "only the alpha fades";
    const Color emission = own->GetColor("_EmissionColor");
    EXPECT_NEAR(emission.r, kBaseEmission.r, 1e-4f) << "full emission at the end";
    EXPECT_NEAR(emission.g, kBaseEmission.g, 1e-4f);

    // Shown again half-way through a fade: it starts over from nothing.
    w.warning->Show();
    // This is half of the 1.5 s fade. The next 0.76 s reach 1.51 s after the first Show, so a fade
    // that had survived the restart would have completed by then; another 0.76 s bring the second
    // fade to 1.52 s and its own completion.
    w.world.StepSeconds(0.75);
    w.warning->Show();
    EXPECT_FLOAT_EQ(own->GetColor().a, 0);
    w.world.StepSeconds(0.76);
    EXPECT_EQ(w.completed, 1) << "the first fade was cut off";
    w.world.StepSeconds(0.76);
    EXPECT_EQ(w.completed, 2);

    w.warning->Show();
    w.world.StepSeconds(0.5);
    w.warning->Hide();
    EXPECT_FALSE(w.zone->IsActiveSelf());
    EXPECT_FLOAT_EQ(own->GetColor().a, 0);
    // Longer than the whole fade, so a sequence left running by Hide would have completed within
    // it.
    w.world.StepSeconds(2);
    EXPECT_EQ(w.completed, 2) << "a hidden warning does not complete";
}

// The mover must not depend on the warning being able to show. In 4.1 s of a 2 s cycle, two danger
// phases have started and ended and a third has started, which gives the counts 3 and 2.
TEST(DangerZoneWarningTest, WithoutAMaterialItSaysSoOnceAndItsMoverStillCycles) {
    engine::testing::TestWorld world(engine::testing::OneStepPerFrame());
    engine::GameObject* zone = engine::GameObject::Create("Sweeper Warning");
    auto* warning = TestComponents::Add<DangerZoneWarning>(*zone, R"({"_fadeDuration": 0.5})");
    engine::GameObject* moverObject = engine::GameObject::Create("Mover");
    auto* mover = TestComponents::Add<CyclicObstacleMover>(
        *moverObject, R"({"_warningZone": 1, "_offsetZ": 5, "_speed": 5, "_interval": 0.5})", {{1, warning}});
    int started = 0, ended = 0;
    mover->OnDangerStarted.Add([&] { ++started; });
    mover->OnDangerEnded.Add([&] { ++ended; });
    world.StepSeconds(4.1);
    const std::vector<std::string> errors = world.Errors();
    // An assertion rather than an expectation, because the next check reads the first entry and
    // needs it to exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[DangerZoneWarning] Material is not assigned on Sweeper Warning"), std::string::npos)
        << errors[0];
    EXPECT_EQ(zone->GetTransform()->GetChildCount(), 0) << "no box";
    EXPECT_EQ(warning->MaterialInstance(), nullptr);
    EXPECT_EQ(started, 3) << "a 2 s cycle";
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace game
