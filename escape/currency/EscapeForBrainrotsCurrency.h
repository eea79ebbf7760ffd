#pragma once
// The Escape For Brainrots mode's big-number currency. Idle for now: it keeps the save service, and loading its
// balance reads nothing.
#include "escape/currency/IModeCurrency.h"

namespace game {

class SaveLoadService;

class EscapeForBrainrotsCurrency : public IModeCurrency {
public:
    /// Keeps the services it is built with.
    explicit EscapeForBrainrotsCurrency(SaveLoadService& saveLoad);
    /// Loads the saved balance.
    void LoadBalance() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
