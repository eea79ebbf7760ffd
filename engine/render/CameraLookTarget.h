#pragma once
// Something a follow camera can lock on to. The camera finds every enabled look target of the loaded scenes when
// it cycles; a subclass overrides the contract below to aim at another point, colour its marker, take itself out
// of the cycle or react when the camera takes or drops it. The camera draws no marker of its own: the colour is
// for whoever wants to show one.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class CameraLookTarget : public Component {
    ENGINE_COMPONENT(CameraLookTarget)

public:
    ///@name The contract (world space)
    /// The point the camera looks at: the object's position raised by the look offset.
    virtual Vector3 GetLookAtPosition() const;
    /// The colour of a lock marker, for a view that draws one.
    virtual Color GetColor() const { return _color; }
    /// Whether the camera may pick it now: enabled on an active object.
    virtual bool IsActive() const;
    /// The camera has locked on to it; raises onFocusGained.
    virtual void OnFocusGained() { onFocusGained.Invoke(); }
    /// The camera has let it go (unlocked, moved on or lost it); raises onFocusLost.
    virtual void OnFocusLost() { onFocusLost.Invoke(); }

    ///@name Events
    Event<> onFocusGained;
    Event<> onFocusLost;

protected:
    /// Raised above the object's position (world metres).
    Vector3 _lookOffset{0, 0, 0};
    Color _color{1, 1, 1, 1};
};

}  // namespace engine
