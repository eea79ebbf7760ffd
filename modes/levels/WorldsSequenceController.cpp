/*
 * Maps a world to a level from the two numbers alone, replaying the draws each time, so no
 * position in the sequence has to be saved.
 */
#include "modes/levels/WorldsSequenceController.h"

#include "modes/levels/LevelService.h"
#include "modes/levels/SubtractiveRandom.h"

namespace game {

WorldsSequenceController::WorldsSequenceController(LevelService& levelService) : _levelService(levelService) {}

void WorldsSequenceController::Initialize() {
    onInitialized.Invoke();
}

int WorldsSequenceController::GetWorldIndex(GameModeType mode, int currentWorld) {
    return GetWorldIndex(_levelService.GetLevelCount(mode), currentWorld);
}

int WorldsSequenceController::GetWorldIndex(int levelCount, int currentWorld) {
    if (levelCount == 0) return 1;
    if (currentWorld <= levelCount) return currentWorld;
    if (levelCount < 2) return 1;
    const int candidates = levelCount - 1;
    // A lone candidate equals the starting previous index, so no draw would ever be accepted.
    if (candidates == 1) return 2;
    SubtractiveRandom random(SEED);
    int previous = 0;
    int count = 0;
    // Accepted draws are counted from world 1, not from the first world past the last level: with
    // 3 levels, world 4 takes four draws, 1, 0, 1, 0, and plays level 2.
    while (count < currentWorld) {
        const int index = random.Next(candidates);
        // A repeat is not counted, which keeps neighbouring worlds different.
        if (index == previous) continue;
        ++count;
        previous = index;
    }
    return previous + 2;
}

}  // namespace game
