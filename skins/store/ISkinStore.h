#pragma once
// One store of skins (bikes or riders) as the rest of the game sees it.
namespace game {

class ISkinStore {
public:
    virtual ~ISkinStore() = default;
};

}  // namespace game
