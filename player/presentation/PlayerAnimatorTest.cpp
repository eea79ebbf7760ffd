// The rider's animator hears "IsGrounded" from the vehicle only when the bike's grounded state changes, whichever
// rider model is on show.
#include "player/presentation/PlayerAnimator.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "framework/testing/TestFields.h"
#include "player/testing/StubBike.h"
#include "skins/testing/SkinSwapRig.h"

using namespace game;
using game::testing::SkinSwapRig;
using game::testing::StubBike;

namespace {

// Joins a skin swap rig, a vehicle and a stub bike whose grounded state is set through Hold. The
// vehicle stays empty until a test fills it.
class PlayerAnimatorTest : public ::testing::Test {
protected:
    /// A rider model whose animator has "IsGrounded", true at first.
    engine::GameObject* RiderWithAnimator(const std::string& name) {
        engine::GameObject* rider = rig.MakeRiderModel(name);
        auto* animator = rider->AddComponent<engine::Animator>();
        animator->SetController(
            std::make_shared<const engine::AnimatorController>(engine::AnimatorController::FromJson(engine::ParseJson(
                R"({"parameters": [{"name": "IsGrounded", "type": "bool", "default": true}],
                    "states": [{"name": "Riding"}], "defaultState": "Riding"})"))));
        // The 1 in the JSON is a key into the map beside it, so the field ends up pointing at the
        // animator just added.
        game::testing::SetFields(*rider->GetComponent<PlayerSkinComponent>(), R"({"_animator": 1})", {{1, animator}});
        return rider;
    }
    engine::Animator* Rider() const { return vehicle.controller->CurrentPlayerAnimator(); }
    void Step() { rig.World().Step(); }

    // Declared first, so it is built before the bike's initializer creates a game object, and
    // destroyed after the other members.
    SkinSwapRig rig;
    game::testing::TestVehicle vehicle;
    StubBike* bike = engine::GameObject::Create("Stub Bike")->AddComponent<StubBike>();
};

TEST_F(PlayerAnimatorTest, GroundedReachesTheCurrentRiderOnlyWhenItChanges) {
    rig.Select("Player1");
    vehicle = rig.MakeVehicle(true);
    rig.Finish("Player1", RiderWithAnimator("Rider A"));
    // An assertion rather than an expectation, because the lines below dereference the rider's
    // animator.
    ASSERT_NE(Rider(), nullptr);
    game::testing::AddWithFields<PlayerAnimator>(
        "Presentation", R"({"_skinChangeController": 1, "_bikeController": 2})", {{1, vehicle.controller}, {2, bike}});

    Step();  // in the air from the start, as the animator was told nothing yet: nothing to send
    EXPECT_TRUE(Rider()->GetBool("IsGrounded"));

    bike->Hold(true, {}, {});
    // The parameter is already true by default, so it is set to false by hand; only a value sent
    // by the component can turn it back.
    Rider()->SetBool("IsGrounded", false);
    Step();
    EXPECT_TRUE(Rider()->GetBool("IsGrounded")) << "landing is sent";
    // Cleared again while the bike stays grounded: a component that sent its state every frame
    // would set it to true within these three steps.
    Rider()->SetBool("IsGrounded", false);
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_FALSE(Rider()->GetBool("IsGrounded")) << "no change, nothing sent";

    rig.Select("Player2");
    rig.Finish("Player2", RiderWithAnimator("Rider B"));
    engine::Animator* second = Rider();
    // This rider also starts with true, so without this line the check below could not tell a
    // waiting rider from one that was told.
    second->SetBool("IsGrounded", false);
    Step();
    EXPECT_FALSE(second->GetBool("IsGrounded")) << "a new rider waits for the next change";
    // Taking off sends false, which matches the value already there. The step is needed so that
    // the landing after it counts as a change.
    bike->Hold(false, {}, {});
    Step();
    EXPECT_FALSE(second->GetBool("IsGrounded"));
    bike->Hold(true, {}, {});
    Step();
    EXPECT_TRUE(second->GetBool("IsGrounded"));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(rig.World().Errors().empty()) << rig.World().Errors().front();
}

}  // namespace
