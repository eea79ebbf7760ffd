#pragma once
// Which level a world plays. Worlds up to the mode's level count play the level of the same number; later worlds
// replay levels 2 to n in a fixed order drawn from a seeded generator, never the level of the world before.
#include "framework/startup/IGameService.h"
#include "modes/switching/GameModeType.h"

namespace game {

class LevelService;

class WorldsSequenceController : public IGameService {
public:
    /// Seed of the draws for worlds past the last level.
    static constexpr int SEED = 506;

    /// Keeps the level service, which gives each mode's level count.
    explicit WorldsSequenceController(LevelService& levelService);
    /// Reports ready at once.
    void Initialize() override;

    /// The level number that world `currentWorld` of `mode` plays.
    int GetWorldIndex(GameModeType mode, int currentWorld);
    /// The level number of world `currentWorld` in a mode of `levelCount` levels. Re-runs the draws from the seed
    /// on every call (about `currentWorld` draws).
    static int GetWorldIndex(int levelCount, int currentWorld);

private:
    LevelService& _levelService;
};

}  // namespace game
