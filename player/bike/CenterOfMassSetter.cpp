/*
 * Hands this object's local position to the referenced body once, in Start, so moving the marker
 * later does not shift the centre of mass.
 */
#include "player/bike/CenterOfMassSetter.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

FW_REGISTER_COMPONENT(CenterOfMassSetter, FW_FIELD(_rb))

void CenterOfMassSetter::Start() {
    engine::Rigidbody* rb = _rb.Get();
    if (!rb) {
        engine::Debug::LogWarning("CenterOfMassSetter: no body set; the centre of mass stays where it is", this);
        return;
    }
    rb->SetCenterOfMass(GetTransform()->GetLocalPosition());
}

}  // namespace game
