#pragma once
// One skin (a bike or a rider) as the rest of the game sees it.
#include <string>

namespace game {

class ISkin {
public:
    virtual ~ISkin() = default;

    /// The skin id: the kind's name and the number ("Player17").
    virtual const std::string& Id() const = 0;
    /// True when the player owns the skin.
    virtual bool IsBought() const = 0;
};

}  // namespace game
