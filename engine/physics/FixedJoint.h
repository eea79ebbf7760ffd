#pragma once
// A joint that holds two bodies in the pose they had when it was made, as if glued.
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint& other) = default;

protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace engine
