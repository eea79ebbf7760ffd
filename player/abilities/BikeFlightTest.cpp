/*
 * Checks the bike's jet on two rigs. The small one holds a stub bike on the ground or in the air,
 * scripts the jump button and reads thrust off the falling fuel level. The last test instead gives
 * the shipped jet's fields to a bike from BikeRig and measures the height gained. The first frame
 * fills the tank, so the tests on the small rig run one frame before they count on any fuel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "SourcePaths.h"
#include "engine/assets/LoadContext.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/input/IInputService.h"
#include "framework/startup/ServiceLocator.h"
#include "party/bots/BotAI.h"
#include "player/abilities/BikeFlight.h"
#include "player/testing/BikeTestRig.h"
#include "player/testing/StubBike.h"

namespace game {
namespace {

using engine::Vector3;

/// A bike that is grounded or airborne as the test says, with a jet of a 3 s tank that refills at 0.5 a second,
/// in 0.02 s frames of one physics step each.
class FlightRig {
public:
    FlightRig() {
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<IInputService>(input);
        root = engine::GameObject::Create("Bike");
        body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(10);
        bike = root->AddComponent<testing::StubBike>();
        flight = root->AddComponent<BikeFlight>();
        engine::LoadContext locals("flight rig");
        testing::ReadFields(*flight, engine::ParseJson(R"({"_fuelRegenRate": 0.5})"), locals);
        flight->Initialize(bike);
    }
    ~FlightRig() {
        // The world goes down first, while `input` and the other members still exist: members are
        // destroyed only after this body has run.
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    /// Runs a frame and tells whether it thrust: the fuel went down.
    bool StepThrusts() {
        // A frame that refills the tank or leaves the fuel unchanged counts as no thrust, so a
        // full tank on the ground gives false.
        const float before = flight->CurrentFuel();
        world.Step();
        return flight->CurrentFuel() < before;
    }
    // The stub is given the body's velocity as it is at this call, not a live link to it.
    void Airborne() { bike->Hold(false, Vector3::zero(), body->GetVelocity()); }
    void Grounded() { bike->Hold(true, Vector3::zero(), Vector3::zero()); }

    engine::testing::TestWorld world{engine::testing::OneStepPerFrame()};
    testing::ScriptedInput input;
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    testing::StubBike* bike = nullptr;
    BikeFlight* flight = nullptr;
};

TEST(BikeFlightTest, AFullTankThrustsFor150StepsInTheAirThenNothingUntilLanding) {
    FlightRig rig;
    rig.world.Step();  // the first frame fills the tank
    EXPECT_EQ(rig.flight->CurrentFuel(), 3);
    rig.Airborne();
    rig.input.jump = true;
    int thrusts = 0;
    // A 3 s tank burnt in 0.02 s frames lasts 3 / 0.02 = 150 steps; the other 50 must pass without
    // thrust.
    for (int i = 0; i < 200; ++i) {
        // Read before the step, because a fall is cancelled rather than subtracted: from -5 the
        // bike must end above 9.5, from 20 above 29.5.
        const float vy = rig.body->GetVelocity().y;
        if (rig.StepThrusts()) {
            ++thrusts;
            // Each thrust stops the fall and adds the whole force as a velocity change, before gravity's step.
            EXPECT_GT(rig.body->GetVelocity().y, std::max(vy, 0.0f) + 9.5f);
        }
    }
    EXPECT_EQ(thrusts, 150);
    EXPECT_EQ(rig.flight->CurrentFuel(), 0);
    const float vy = rig.body->GetVelocity().y;
    rig.world.Step();
    EXPECT_NEAR(rig.body->GetVelocity().y, vy - 9.81f * 0.02f, 1e-3f) << "empty: gravity alone";

    rig.Grounded();
    rig.world.StepSeconds(1);
    // One second at 0.5 a second gives 0.5, and the tolerance allows two frames of 0.01. Ten more
    // seconds would bring 5.5, so the next check proves the cap at 3.
    EXPECT_NEAR(rig.flight->CurrentFuel(), 0.5f, 0.02f) << "refills at the regen rate on the ground";
    rig.world.StepSeconds(10);
    EXPECT_EQ(rig.flight->CurrentFuel(), 3) << "up to a full tank, not past it";
}

TEST(BikeFlightTest, NoThrustOnTheGroundOrWithoutJump) {
    FlightRig rig;
    rig.world.Step();
    rig.Grounded();
    rig.input.jump = true;
    EXPECT_FALSE(rig.StepThrusts());
    rig.Airborne();
    rig.input.jump = false;
    EXPECT_FALSE(rig.StepThrusts());
    rig.input.jump = true;
    // With both conditions met the same tank thrusts, which shows that the two refusals above did
    // not come from a lack of fuel.
    EXPECT_TRUE(rig.StepThrusts());
}

// The rig has already run Initialize when the brain is added, so the jet passes only if it notices
// a brain that arrives later, on its own object or on a parent.
TEST(BikeFlightTest, ABotsJetBikeNeverFliesOnThePlayersButton) {
    for (bool brainOnTheBike : {true, false}) {
        SCOPED_TRACE(brainOnTheBike ? "brain on the bike's object" : "brain at the root above the bike");
        FlightRig rig;
        engine::GameObject* brainHolder = rig.root;
        if (!brainOnTheBike) {
            brainHolder = engine::GameObject::Create("Bot");
            rig.root->GetTransform()->SetParent(brainHolder->GetTransform(), false);
        }
        brainHolder->AddComponent<BotAI>();
        rig.world.Step();
        rig.Airborne();
        rig.input.jump = true;
        for (int i = 0; i < 20; ++i)
            EXPECT_FALSE(rig.StepThrusts());
        // Twenty frames of gravity alone leave the bike falling; a single thrust would have thrown
        // it upwards.
        EXPECT_LT(rig.body->GetVelocity().y, 0);
    }
}

TEST(BikeFlightTest, InitializeWithoutABikeNamesTheArgument) {
    FlightRig rig;
    try {
        rig.flight->Initialize(nullptr);
        // Reached only when Initialize returns normally. The error is caught by hand because its
        // parameter name is checked too.
        FAIL() << "no error";
    } catch (const engine::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "bikeController");
    }
}

/// The fields of the jet on the shipped jet bike's model.
engine::Json ShippedJetFields() {
    std::ifstream in(FW_SOURCE_DIR "/content/templates/Skins/Bike/Bike21 Gameplay.json");
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json model = engine::ParseJson(text.str());
    // Only the model's first object is searched. Without a jet there the function returns a JSON
    // null, which the caller's is_object assertion turns into a clear failure.
    for (const engine::Json& component : model["objects"][0]["components"])
        if (component.value("type", "") == "BikeFlight") return component["fields"];
    return nullptr;
}

TEST(BikeFlightContentTest, TheShippedJetLiftsAJumpAFewMetresAndRefillsOnTheGround) {
    const engine::Json fields = ShippedJetFields();
    ASSERT_TRUE(fields.is_object()) << "the jet bike's model carries the jet";
    testing::BikeRig rig;
    BikeController* bike = rig.MakeBike();
    auto* flight = bike->GetGameObject()->AddComponent<BikeFlight>();
    engine::LoadContext locals("jet");
    testing::ReadFields(*flight, fields, locals);
    flight->Initialize(bike);
    rig.StepSeconds(1);
    const float resting = rig.Height();

    rig.input.jump = true;
    float highest = resting;
    bool emptied = false;
    for (int i = 0; i < 200; ++i) {
        rig.Step();
        highest = std::max(highest, rig.Height());
        // Latched, because the tank may already be refilling by the time the loop ends.
        emptied = emptied || flight->CurrentFuel() == 0;
    }
    // The height of a plain jump is taken off, so the bounds of 2 and 6 apply to what the jet
    // adds.
    const float lift = highest - resting - testing::BikeRig::kJumpHeight;
    EXPECT_GT(lift, 2) << "a few metres over a plain jump";
    EXPECT_LT(lift, 6);
    EXPECT_TRUE(emptied) << "the tank runs out in the air";

    rig.input.jump = false;
    rig.StepSeconds(8);
    EXPECT_EQ(flight->CurrentFuel(), flight->MaxFuel()) << "full again after a while on the ground";
}

}  // namespace
}  // namespace game
