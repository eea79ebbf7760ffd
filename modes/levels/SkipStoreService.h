#pragma once
// The saved count of free skips. The count lives only in the preferences store and is read on every access.
#include <string_view>

#include "engine/core/Event.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class SkipStoreService : public IGameService {
public:
    /// Saved key of the count.
    static constexpr std::string_view FREE_SKIPS_KEY = "free-skips";

    /// Raised after every change of the count.
    engine::Event<> onSkipNumberChanged;

    /// Built without arguments; the save service is taken at Initialize.
    SkipStoreService() = default;
    /// Takes the save service, reports ready.
    void Initialize() override;

    /// The saved count (0 when none is saved).
    int FreeSkips() const;
    /// Saves the count plus `number`.
    void AddSkips(int number);
    /// Saves the count less one. Callers spend only when the count is above 0.
    void SpendSkip();

private:
    SaveLoadService* _saveLoadService = nullptr;
};

}  // namespace game
