/*
 * Counts sit in one map by id: an increase adds a missing id starting from 0, a read adds nothing.
 */
#include "framework/persistence/CounterService.h"

namespace game {

void CounterService::Initialize() {
    onInitialized.Invoke();
}

void CounterService::IncreaseCounter(const std::string& counterId) {
    ++_counters[counterId];
}

int CounterService::CounterValue(const std::string& counterId) const {
    auto it = _counters.find(counterId);
    return it == _counters.end() ? 0 : it->second;
}

}  // namespace game
