#pragma once
// Counts app launches: one more at every start of the process.
#include <string_view>

#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class SessionCounter : public IGameService {
public:
    static constexpr std::string_view SESSION_COUNT_KEY = "session_count";

    explicit SessionCounter(SaveLoadService& saveLoad);
    /// Reads the saved count, adds this launch, saves it and reports ready.
    void Initialize() override;
    /// Launches so far, this one included (1 on the first launch); fixed for the run.
    int Count() const { return _sessionCount; }

private:
    SaveLoadService& _saveLoad;
    int _sessionCount = 0;
};

}  // namespace game
