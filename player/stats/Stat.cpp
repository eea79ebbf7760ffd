#include "player/stats/Stat.h"

#include <cmath>

namespace game {

float Stat::Value() const {
    float value = _baseValue * factor;
    for (const auto& [key, modifier] : _modifiers)
        value *= modifier;
    return value;
}

float Stat::GetModifier(std::string_view key) const {
    auto it = _modifiers.find(key);
    return it == _modifiers.end() ? 1.0f : it->second;
}

void Stat::SetModifier(const std::string& key, float modifier) {
    // A neutral multiplier is dropped rather than kept, so tween ends near 1 leave no residue.
    if (std::fabs(modifier - 1.0f) < 1e-4f)
        _modifiers.erase(key);
    else
        _modifiers[key] = modifier;
}

}  // namespace game
