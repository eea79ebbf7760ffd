#include "skins/currency/MoneyBank.h"

namespace game {

MoneyBank::MoneyBank(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void MoneyBank::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
