#pragma once
// The trigger volume at one end of a tube: a bike that rides into it is handed to the tube, unless it already
// rides it or has just left it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

class TubeSplineController;

class TubeEntryTrigger : public engine::Component {
    ENGINE_COMPONENT(TubeEntryTrigger)
public:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<TubeSplineController> _tubeController;
    /// This trigger is at the start end (path position 0).
    bool _isStartEntry = true;
};

}  // namespace game
