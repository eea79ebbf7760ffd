#pragma once
// A per-mode big-number currency, kept by the currency service.
namespace game {

class IModeCurrency {
public:
    virtual ~IModeCurrency() = default;
    /// Loads the saved balance.
    virtual void LoadBalance() = 0;
};

}  // namespace game
