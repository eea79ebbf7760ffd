/*
 * Start looks up the saved best under a key ending in the world number and passes it to
 * SetTimeValue, which the race also calls with a new best.
 */
#include "modes/race/BestTimeView.h"

#include <string>

#include "framework/persistence/Constants.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"
#include "modes/race/RunTimeText.h"

namespace game {

FW_REGISTER_COMPONENT(BestTimeView, FW_FIELD(_text))

void BestTimeView::Start() {
    _saveLoad = &ServiceLocator::GetService<SaveLoadService>();
    const int world = ServiceLocator::GetService<LevelService>().GetCurrentWorld();
    const int best =
        _saveLoad->GetInt(std::string(Constants::BEST_TIME_WORLD) + std::to_string(world), Constants::NINE_NINES);
    // NINE_NINES is the default for a missing key, so it stands for no best.
    if (best > 0 && best != Constants::NINE_NINES) SetTimeValue(float(best));
}

void BestTimeView::SetTimeValue(float milliseconds) {
    // Converts to seconds: 12345 becomes 12.345.
    if (engine::Text* text = _text.Get()) text->SetText(RunTimeText(double(milliseconds) / 1000.0));
}

}  // namespace game
