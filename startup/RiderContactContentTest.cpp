// The shipped player's bike on the "Obstacle Course", through the whole start-up: its kicker knocks out a bot that
// meets its front, and an oil slick of the course lays the bike over and lets it recover.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/ServiceLocator.h"
#include "party/bots/BotAI.h"
#include "player/bike/BikeController.h"
#include "player/bike/Wheel.h"
#include "player/contact/SlideInteractor.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::testing::StartupRun;

constexpr const char* kScene = "Obstacle Course";

class RiderContactContentTest : public ::testing::Test {
protected:
    RiderContactContentTest() {
        engine::SceneFiles::Install();
        run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
        EXPECT_TRUE(run.world.StepUntil([this] { return run.LoadsOf(kScene) == 1; }, 1200));
        run.world.Step(2);
        players = &game::ServiceLocator::GetService<game::PlayerService>();
    }
    /// Puts the bike, at rest, at `position` (its root) facing +Z.
    void PlaceBike(Vector3 position) {
        engine::Rigidbody* body = players->Rigidbody();
        body->SetPosition(position);
        body->SetRotation(engine::Quaternion::identity());
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }

    StartupRun run;
    game::PlayerService* players = nullptr;
};

TEST_F(RiderContactContentTest, ABotMeetingTheBikesFrontIsKnockedOut) {
    const Vector3 at = players->PlayerTransform()->GetPosition();
    auto* bot = engine::GameObject::Create("Bot Bike");
    bot->SetLayer(engine::LayerMask::NameToLayer("Bot"));
    bot->GetTransform()->SetPosition(at + Vector3(0, 0, 1.8f));
    bot->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.6f, 1.6f});
    bot->AddComponent<game::BotAI>();
    const engine::Ref<engine::GameObject> kept(bot);
    EXPECT_TRUE(run.world.StepUntil([&] { return !kept.Get(); }, 10)) << "kicked within a few physics steps";

    // Nothing else the kicker's volume reaches counts: a plain box on the bots' layer stays.
    auto* crate = engine::GameObject::Create("Bot Layer Crate");
    crate->SetLayer(engine::LayerMask::NameToLayer("Bot"));
    crate->GetTransform()->SetPosition(at + Vector3(0, 0, 1.8f));
    crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.6f, 1.6f});
    const engine::Ref<engine::GameObject> stays(crate);
    run.world.Step(10);
    EXPECT_NE(stays.Get(), nullptr);
}

TEST_F(RiderContactContentTest, AnOilSlickLaysTheBikeOverAndItRecovers) {
    engine::GameObject* slick = engine::GameObject::Find("Oil Slick 1");
    ASSERT_NE(slick, nullptr);
    game::BikeController* bike = players->BikeController();
    auto* slider = bike->GetGameObject()->GetComponent<game::SlideInteractor>();
    ASSERT_NE(slider, nullptr);
    std::vector<game::Wheel*> wheels;
    bike->GetGameObject()->GetComponentsInChildren(wheels);
    ASSERT_EQ(wheels.size(), 4u);

    const Vector3 start = players->PlayerTransform()->GetPosition();
    PlaceBike(slick->GetTransform()->GetPosition() + Vector3(0, start.y, 0));
    ASSERT_TRUE(run.world.StepUntil([&] { return slider->AnimationIsPlaying(); }, 10));
    EXPECT_GE(run.TimeOf("Slide"), 0);
    EXPECT_FALSE(bike->updateEnabled);
    for (game::Wheel* wheel : wheels)
        EXPECT_FALSE(wheel->IsEnabled());
    PlaceBike(start);  // off the slick, so it does not start another at once

    run.world.StepSeconds(slider->Duration() * 0.5f);
    const Vector3 up = players->PlayerTransform()->GetUp();
    EXPECT_LT(up.y, 0.5f) << "lying over";
    ASSERT_TRUE(run.world.StepUntil([&] { return !slider->AnimationIsPlaying(); }, 120));
    EXPECT_TRUE(bike->updateEnabled);
    for (game::Wheel* wheel : wheels)
        EXPECT_TRUE(wheel->IsEnabled());
    EXPECT_GT(players->PlayerTransform()->GetUp().y, 0.95f) << "upright again";
}

}  // namespace
