// The drop yard of the "Obstacle Course" scene, opened through the whole start-up: boulders and crates rain from
// their pools, roll off the yard's low end and come back, and the fountains spray only while the bike is near.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneFiles.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levelobjects/RigidbodyPool.h"
#include "player/bike/BikeController.h"
#include "player/registry/PlayerService.h"
#include "startup/testing/StartupRun.h"

namespace {

using engine::Vector3;
using game::testing::StartupRun;

constexpr const char* kScene = "Obstacle Course";

game::RigidbodyPool* PoolNamed(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<game::RigidbodyPool>() : nullptr;
}

TEST(DropYardSceneTest, BodiesRainAndComeBackAndTheFountainsSprayOnlyNearTheBike) {
    StartupRun run;
    engine::SceneFiles::Install();
    engine::Random::InitState(7);  // the rain's places and intervals, the same on every run
    run.Start({{"platform", {{"device", "desktop"}}}}, nullptr, kScene);
    ASSERT_TRUE(run.world.StepUntil([&run] { return run.LoadsOf(kScene) == 1; }, 1200));
    std::vector<game::RigidbodyPool*> pools{PoolNamed("Boulder Pool"), PoolNamed("Crate Pool")};
    for (game::RigidbodyPool* pool : pools) {
        ASSERT_NE(pool, nullptr);
        ASSERT_TRUE(pool->IsReady()) << "its template loads on the spot: the course preloads no label";
    }
    engine::GameObject* fountain = engine::GameObject::Find("Fountain West");
    ASSERT_NE(fountain, nullptr);
    auto* spray = fountain->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(spray, nullptr);
    run.world.StepSeconds(0.5);
    EXPECT_FALSE(spray->IsPlaying()) << "the bike starts far from the yard";

    // Two minutes of rain: every drop is a body coming out of a pool, new or retired.
    int drops = 0;
    std::vector<std::vector<bool>> wasOut(pools.size());
    const double start = engine::Time::time();
    while (engine::Time::time() - start < 120) {
        run.world.Step();
        for (size_t p = 0; p < pools.size(); ++p) {
            const auto& bodies = pools[p]->Pool()->GetElements();
            wasOut[p].resize(bodies.size(), false);
            for (size_t i = 0; i < bodies.size(); ++i) {
                const bool out = bodies[i]->GetGameObject()->IsActiveSelf();
                if (out && !wasOut[p][i]) ++drops;
                wasOut[p][i] = out;
            }
        }
    }
    const size_t made = pools[0]->Pool()->Count() + pools[1]->Pool()->Count();
    EXPECT_GT(drops, 40) << "a drop every two seconds or so";
    EXPECT_LT(made, size_t(drops) / 2) << "most drops are retired bodies coming back";
    EXPECT_LE(made, 24u) << "the pools stop growing";

    // The bike is set down beside the fountain, then sent back to the start.
    engine::Rigidbody* body = game::ServiceLocator::GetService<game::PlayerService>().BikeController()->Rigidbody();
    auto placeBike = [&](Vector3 at) {
        body->SetPosition(at);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    };
    placeBike(fountain->GetTransform()->GetPosition() + Vector3(4, 1.5f, -6));
    run.world.StepSeconds(1.5);
    EXPECT_TRUE(spray->IsPlaying()) << "near: it sprays";
    placeBike(Vector3(0, 0.7f, 0));
    run.world.StepSeconds(1.5);
    EXPECT_FALSE(spray->IsPlaying()) << "far again: cleared";
    EXPECT_TRUE(run.world.Errors().empty());
}

}  // namespace
