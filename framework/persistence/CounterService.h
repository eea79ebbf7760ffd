#pragma once
// Named in-memory counters of the current run; nothing is saved.
#include <string>
#include <unordered_map>

#include "framework/startup/IGameService.h"

namespace game {

class CounterService : public IGameService {
public:
    CounterService() = default;
    /// Reports ready at once.
    void Initialize() override;
    /// 1 for a new id, else one more than before.
    void IncreaseCounter(const std::string& counterId);
    /// The count, or 0 for an id never increased.
    int CounterValue(const std::string& counterId) const;

private:
    std::unordered_map<std::string, int> _counters;
};

}  // namespace game
