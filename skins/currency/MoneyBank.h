#pragma once
// The soft currency, kept in the saved integer "money".
#include "framework/startup/IGameService.h"
#include "skins/currency/IMoneyBank.h"

namespace game {

class SaveLoadService;

class MoneyBank : public IMoneyBank, public IGameService {
public:
    /// Keeps the services it is built with.
    explicit MoneyBank(SaveLoadService& saveLoad);
    /// Reports ready at once.
    void Initialize() override;

private:
    SaveLoadService& _saveLoad;
};

}  // namespace game
