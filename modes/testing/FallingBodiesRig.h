#pragma once
// Test support for the falling bodies: a headless world whose physics steps every 0.02 s, the asset service over
// the fixture catalogue of modes/levelobjects/fixtures ("Falling/Ball": a 2 kg ball that retires below -5;
// "Falling/Plain": no body), and pools and spawners built as a scene file would build them.
#include <memory>
#include <string>

#include "SourcePaths.h"
#include "engine/assets/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/PhysicsTestHelpers.h"
#include "engine/testing/TestWorld.h"
#include "framework/assets/AssetProvider.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/testing/TestComponents.h"
#include "modes/levelobjects/RigidbodyPool.h"

namespace game::testing {

class FallingBodiesRig {
public:
    explicit FallingBodiesRig(double frameStep = 0.02) : world(engine::testing::TestWorld::FrameStep(frameStep)) {
        engine::ContentSystem::Get().SetRoot(FW_SOURCE_DIR "/modes/levelobjects/fixtures");
        ServiceLocator::Initialize();
        ServiceLocator::Current()->Register<AssetProvider>(std::make_unique<AssetProvider>());
        assets = &ServiceLocator::GetService<AssetProvider>();
        engine::Task<void> started = assets->InitializationTask();
        world.StepUntil([&] { return started.IsCompleted(); }, 30);
    }
    // Scenes go first, services after them, as in a run of the game.
    ~FallingBodiesRig() {
        world.Shutdown();
        ServiceLocator::Initialize();
    }

    /// A pool of `count` clones of the fixture template `address`, on a new object at `position`.
    RigidbodyPool* MakePool(const std::string& address, int count, engine::Vector3 position = {}) {
        engine::GameObject* go = engine::GameObject::Create(address + " Pool");
        go->GetTransform()->SetPosition(position);
        return TestComponents::Add<RigidbodyPool>(
            *go, R"({"_rigidbodyPrefab": ")" + address + R"(", "_count": )" + std::to_string(count) + "}");
    }

    engine::testing::TestWorld world;
    AssetProvider* assets = nullptr;
};

}  // namespace game::testing
