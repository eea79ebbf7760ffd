#pragma once
// One bike stat (max speed, acceleration, jump height): a base value that modes set, times named multipliers that
// bonuses and upgrades set ("rocket", "spring", "escape_for_brainrots_speed_upgrade"). The value is worked out on
// every read, so a modifier change shows at once on every bike that reads the stat.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class Stat {
public:
    /// A stat of `baseValue` with no modifiers.
    explicit Stat(float baseValue) : _baseValue(baseValue) {}

    /// A multiplier of the whole stat; 1 and left alone by the game.
    float factor = 1.0f;

    ///@name Base value
    float BaseValue() const { return _baseValue; }
    void ChangeBaseValue(float baseValue) { _baseValue = baseValue; }

    ///@name Modifiers
    /// Base value × factor × every stored modifier.
    float Value() const;
    /// The multiplier under `key`, 1 when there is none.
    float GetModifier(std::string_view key) const;
    /// Stores `modifier` under `key` (replacing the earlier one); a modifier within 1e-4 of 1 removes the key.
    void SetModifier(const std::string& key, float modifier);

private:
    float _baseValue;
    std::map<std::string, float, std::less<>> _modifiers;
};

}  // namespace game
