// The centre-of-mass marker.
#include "player/bike/CenterOfMassSetter.h"

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "player/testing/BikeTestRig.h"

namespace game {
namespace {

TEST(CenterOfMassSetterTest, OnItsFirstFrameTheBodysCentreOfMassMovesToTheMarker) {
    engine::testing::TestWorld world(engine::testing::OneStepPerFrame());
    // Placed away from the origin so that a world position handed over by mistake, (3, 0.7, 0.1),
    // would fail the last check.
    engine::Rigidbody* body = engine::testing::MakeBody("Bike", engine::Vector3(3, 1, 0));
    engine::GameObject* marker = engine::GameObject::Create("Centre Of Mass");
    marker->GetTransform()->SetParent(body->GetTransform(), false);
    marker->GetTransform()->SetLocalPosition(engine::Vector3(0, -0.3f, 0.1f));
    auto* setter = marker->AddComponent<CenterOfMassSetter>();
    engine::LoadContext locals("bike");
    // Local id 1 stands for the body, which lets the _rb field below resolve to it.
    locals.AddLocal(1, body);
    testing::ReadFields(*setter, engine::Json{{"_rb", 1}}, locals);
    // Start has not run yet; the step below triggers the move.
    EXPECT_EQ(body->GetCenterOfMass(), engine::Vector3::zero());
    world.Step();
    EXPECT_EQ(body->GetCenterOfMass(), engine::Vector3(0, -0.3f, 0.1f));
}

}  // namespace
}  // namespace game
