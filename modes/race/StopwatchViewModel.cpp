/*
 * Pushes the stopwatch's time to the view on every onTimeChanged between Start and OnDestroy.
 * Start also refreshes once itself, because a stopwatch that is not counting raises nothing on its
 * frames.
 */
#include "modes/race/StopwatchViewModel.h"

namespace game {

FW_REGISTER_COMPONENT(StopwatchViewModel, FW_FIELD(_model), FW_FIELD(_view))

void StopwatchViewModel::Start() {
    if (StopWatch* model = _model.Get()) model->onTimeChanged.Add(this, &StopwatchViewModel::Refresh);
    Refresh();
}

void StopwatchViewModel::OnDestroy() {
    if (StopWatch* model = _model.Get()) model->onTimeChanged.Remove(this, &StopwatchViewModel::Refresh);
}

void StopwatchViewModel::Refresh() {
    StopWatch* model = _model.Get();
    StopwatchView* view = _view.Get();
    if (model && view) view->SetTimeValue(model->TimeInSeconds());
}

}  // namespace game
