#pragma once
// Keeps the ramp button in step with the spawner: the count on every change, the reload fill every second frame
// while charges reload (one refresh routine follows a whole chain of reloads), and the button usable only while a
// charge is left. A press spawns a ramp.
//
// The spawner is set on the component, or else it is the scene's own: the button lives on the run's screen, the
// spawner in the level. Without one the button hides.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class RampButtonView;
class RampSpawner;

class RampButtonViewModel : public engine::Component {
    ENGINE_COMPONENT(RampButtonViewModel)

public:
    /// Shows the spawner's charges; starts the fill refresh when a reload runs; the button works only while a
    /// charge is left.
    void UpdateCount();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RefreshReload();
    void OnPressed();

    engine::Ref<RampSpawner> _rampSpawner;
    engine::Ref<RampButtonView> _rampButtonView;
    engine::RoutineHandle _reloadRefresh;
};

}  // namespace game
