#include "telemetry/trackers/AnalyticsSaves.h"

namespace game {

AnalyticsSaves::AnalyticsSaves(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void AnalyticsSaves::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
