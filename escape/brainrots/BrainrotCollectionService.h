#pragma once
// The collection book of Escape For Brainrots: which (kind, mutation) pairs the player has delivered to their own
// base, saved under "efb_brainrot_collection". The mode builds, registers and initialises a fresh instance on every
// entry and unregisters it when the mode is cleaned up.
#include <set>
#include <utility>

#include "escape/brainrots/Mutation.h"
#include "framework/startup/IGameService.h"

namespace game {

class SaveLoadService;

class BrainrotCollectionService : public IGameService {
public:
    /// Key of the saved collection.
    static constexpr const char* SaveKey = "efb_brainrot_collection";

    /// Keeps the save service; the collection starts empty.
    explicit BrainrotCollectionService(SaveLoadService& saveLoad);
    /// Loads the saved collection, then reports ready. A save that cannot be read is logged and leaves the
    /// collection empty.
    void Initialize() override;

    /// True when the pair is in the collection.
    bool IsUnlocked(int configId, Mutation mutation) const;

private:
    SaveLoadService& _saveLoad;
    std::set<std::pair<int, Mutation>> _unlocked;
};

}  // namespace game
