#pragma once
// Keeps a StopwatchView on its StopWatch's time from its first frame on.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "modes/race/StopWatch.h"
#include "modes/race/StopwatchView.h"

namespace game {

class StopwatchViewModel : public engine::Component {
    ENGINE_COMPONENT(StopwatchViewModel)

public:
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Ref<StopWatch> _model;
    engine::Ref<StopwatchView> _view;
};

}  // namespace game
