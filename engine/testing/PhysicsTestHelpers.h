#pragma once
// Shared pieces of the physics tests: a world that takes exactly one physics step per frame, box builders, and a
// probe component that records the contact callbacks it receives.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/TestWorld.h"

namespace engine::testing {

/// Frames of one physics step each (0.02 s), so Step(n) is n physics steps.
inline TestWorld::Options OneStepPerFrame() {
    return TestWorld::FrameStep(0.02);
}

/// A box collider on a new object at `position`, of `size`.
inline BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one()) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
}

/// A body on a new object with a unit box collider; gravity off unless asked, so tests see only their own forces.
inline Rigidbody* MakeBody(const std::string& name, const Vector3& position, bool gravity = false,
                           const Vector3& size = Vector3::one()) {
    BoxCollider* box = MakeBox(name, position, size);
    auto* body = box->GetGameObject()->AddComponent<Rigidbody>();
    body->SetUseGravity(gravity);
    return body;
}

/// Records every contact callback it gets, in order.
struct ContactProbe : Component {
    struct Entry {
        std::string what;   ///< "TriggerEnter", "CollisionExit", ...
        std::string other;  ///< the other collider's object name
        Vector3 normal{};   ///< first contact normal (collisions with contacts only)
        Vector3 relativeVelocity{};
        int contacts = 0;
    };
    std::vector<Entry> log;

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : log)
            n += e.what == what;
        return n;
    }
    int Count(const std::string& what, const std::string& other) const {
        int n = 0;
        for (const Entry& e : log)
            n += e.what == what && e.other == other;
        return n;
    }
    const Entry* Last(const std::string& what) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->what == what) return &*it;
        return nullptr;
    }
    void OnTriggerEnter(Collider& other) override { log.push_back({"TriggerEnter", Name(other)}); }
    void OnTriggerStay(Collider& other) override { log.push_back({"TriggerStay", Name(other)}); }
    void OnTriggerExit(Collider& other) override { log.push_back({"TriggerExit", Name(other)}); }
    void OnCollisionEnter(const Collision& c) override { log.push_back(Of("CollisionEnter", c)); }
    void OnCollisionStay(const Collision& c) override { log.push_back(Of("CollisionStay", c)); }
    void OnCollisionExit(const Collision& c) override { log.push_back(Of("CollisionExit", c)); }

private:
    static std::string Name(const Collider& c) { return c.GetGameObject()->GetName(); }
    static Entry Of(const char* what, const Collision& c) {
        Entry e{what, c.gameObject->GetName()};
        e.contacts = c.contactCount();
        if (e.contacts > 0) e.normal = c.GetContact(0).normal;
        e.relativeVelocity = c.relativeVelocity;
        return e;
    }
};

}  // namespace engine::testing
