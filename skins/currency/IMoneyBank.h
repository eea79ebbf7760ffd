#pragma once
// The soft currency (coins) as the rest of the game sees it.
namespace game {

class IMoneyBank {
public:
    virtual ~IMoneyBank() = default;
};

}  // namespace game
