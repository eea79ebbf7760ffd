#pragma once
// A bike for the bars: the shipped fallback rider with its hand chains on two grips, a camera target under
// "Bikes", a checkpoint interactor with one checkpoint behind it and a life, so a grab can be cut by a skip or a
// death.
#include "engine/core/GameObject.h"
#include "framework/testing/TestComponents.h"
#include "modes/testing/CheckpointRig.h"
#include "party/bots/BotAI.h"
#include "player/checkpoints/CheckpointInteractor.h"
#include "player/life/DangerZoneDetector.h"
#include "player/testing/BikeTestRig.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"
#include "skins/swap/SkinChangeController.h"

namespace game::testing {

struct BarGrabRig {
    /// The vehicle at `at`; `withRider` false leaves it without a skin controller.
    void MakeVehicle(engine::Vector3 at = {0, 0, 0}, bool withRider = true, bool isBot = false) {
        rig.MakeBike(at);
        engine::GameObject* root = rig.bike->GetGameObject();
        if (isBot) TestComponents::Add<BotAI>(*root, "{}");
        if (!withRider) return;
        auto child = [&](const char* name, engine::Transform* parent, engine::Vector3 local) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->GetTransform()->SetParent(parent, false);
            o->GetTransform()->SetLocalPosition(local);
            return o->GetTransform();
        };
        engine::Transform* bikes = child("Bikes", root->GetTransform(), {0, 0, 0});
        cameraTarget = child("CameraTarget", bikes, {0, 0.8f, 0});
        engine::Transform* bikeModels = child("Bike Container", root->GetTransform(), {0, 0, 0});
        engine::Transform* riders = child("Players Container", root->GetTransform(), {0, 0, 0});
        leftGrip = child("Left Grip", root->GetTransform(), {-0.25f, 0.5f, 0.5f});
        rightGrip = child("Right Grip", root->GetTransform(), {0.25f, 0.5f, 0.5f});
        skins = TestComponents::Add<SkinChangeController>(
            *root,
            R"({"_bikeContainer": 1, "_playersContainer": 2, "_ownerBikeController": 3, "_leftHandTarget": 4,
                "_rightHandTarget": 5,
                "_bikeSkinsConfig": {"resource": "Skins/Bike/BikeSkinsConfig"},
                "_playerPrefabsConfig": {"resource": "Skins/Player/Player Skins Config mobile"}})",
            {{1, bikeModels}, {2, riders}, {3, rig.bike}, {4, leftGrip}, {5, rightGrip}});
        manager = engine::GameObject::Create("Checkpoints")->AddComponent<CheckpointsManager>();
        manager->SetupCheckpoints({CheckpointRig::MakeCheckpoint({0, 0.7f, -30})});
        interactor = TestComponents::Add<CheckpointInteractor>(*root, R"({"_rigidbody": 1, "_checkpointsManager": 2})",
                                                               {{1, rig.body}, {2, manager}});
        detector = TestComponents::Add<DangerZoneDetector>(
            *root,
            R"({"_deadCoordinateY": -8, "_checkpointInteractor": 1, "_bikeController": 2,
                "_skinChangeController": 3, "_isPlayer": true})",
            {{1, interactor}, {2, rig.bike}, {3, skins}});
        rig.Step();
    }

    /// True when the bike answers the throttle (controls handed back).
    bool ControlsAnswer() {
        rig.input.move = {0, 1};
        rig.Step(3);
        const bool moves = rig.bike->MoveDir() != engine::Vector3::zero();
        rig.input.move = {0, 0};
        return moves;
    }
    engine::Transform* Rider() const { return skins->CurrentPlayer()->GetTransform(); }

    BikeRig rig;
    SkinChangeController* skins = nullptr;
    CheckpointsManager* manager = nullptr;
    CheckpointInteractor* interactor = nullptr;
    DangerZoneDetector* detector = nullptr;
    engine::Transform* cameraTarget = nullptr;
    engine::Transform* leftGrip = nullptr;
    engine::Transform* rightGrip = nullptr;
};

}  // namespace game::testing
