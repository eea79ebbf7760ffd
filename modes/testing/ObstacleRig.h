#pragma once
// Test support for the obstacles that strike runners: the runner rig's world and layers, runners whose body is
// dynamic (so pushes show in its velocity at once), the pushes a runner takes as impulses, and contacts built by
// hand for exact normals.
#include <array>
#include <string>
#include <vector>

#include "engine/physics/Collision.h"
#include "modes/testing/RunnerRig.h"

namespace game::testing {

/// The impulses a runner's BikeController.Push gave it, read back from its body's velocity.
struct PushLog {
    explicit PushLog(BikeController* runner) : runner_(runner), last_(runner->Rigidbody()->GetVelocity()) {
        runner->onPushed.Add([this] {
            const engine::Vector3 v = runner_->Rigidbody()->GetVelocity();
            pushes.push_back((v - last_) * runner_->Rigidbody()->GetMass());
            last_ = v;
        });
    }
    std::vector<engine::Vector3> pushes;

private:
    BikeController* runner_;
    engine::Vector3 last_;
};

/// One contact with `other`, seen from the receiving side, as the physics delivers it.
struct HandContact {
    HandContact(engine::Collider* other, engine::Vector3 point, engine::Vector3 normal) {
        contact[0].point = point;
        contact[0].normal = normal;
        contact[0].otherCollider = other;
        collision.collider = other;
        collision.gameObject = other->GetGameObject();
        collision.rigidbody = other->GetAttachedRigidbody();
        collision.transform = collision.rigidbody ? collision.rigidbody->GetTransform() : other->GetTransform();
        collision.contacts = contact;
    }
    std::array<engine::ContactPoint, 1> contact;
    engine::Collision collision;
};

class ObstacleRig : public RunnerRig {
public:
    static constexpr float kRunnerMass = 50;

    /// A runner at `position` whose body is dynamic, without gravity, of `kRunnerMass`.
    BikeController* MakeBodyRunner(const std::string& name, engine::Vector3 position) {
        BikeController* runner = MakeRunner(name, position);
        engine::Rigidbody* body = runner->Rigidbody();
        body->SetIsKinematic(false);
        body->SetMass(kRunnerMass);
        return runner;
    }
    /// The first collider of a runner (the one at its root's position).
    static engine::Collider* ColliderOf(BikeController* runner) {
        return runner->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::Collider>();
    }
};

}  // namespace game::testing
