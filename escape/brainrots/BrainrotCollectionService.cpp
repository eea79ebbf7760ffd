/*
 * Reads the saved (kind, mutation) pairs into a set once, in Initialize, and answers lookups from
 * that set alone. Until Initialize has run, every lookup is false.
 */
#include "escape/brainrots/BrainrotCollectionService.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/data/JsonRecord.h"
#include "framework/persistence/SaveLoadService.h"

namespace game {

namespace {

struct BrainrotCollectionEntryData {
    int ConfigId = 0;
    int MutationType = 0;
};
FW_JSON_RECORD(BrainrotCollectionEntryData, ConfigId, MutationType)

struct BrainrotCollectionSaveData {
    std::vector<BrainrotCollectionEntryData> Entries;
};
FW_JSON_RECORD(BrainrotCollectionSaveData, Entries)

bool IsDefined(int mutation) {
    // Relies on the enum values being contiguous from None to Rainbow; a value added after Rainbow
    // needs this bound moved.
    return mutation >= static_cast<int>(Mutation::None) && mutation <= static_cast<int>(Mutation::Rainbow);
}

}  // namespace

BrainrotCollectionService::BrainrotCollectionService(SaveLoadService& saveLoad) : _saveLoad(saveLoad) {}

void BrainrotCollectionService::Initialize() {
    _unlocked.clear();
    const std::string saved = _saveLoad.GetString(SaveKey);
    if (!saved.empty()) {
        try {
            BrainrotCollectionSaveData data;
            engine::FromJsonOverwrite(saved, data);
            // An unknown mutation such as 42 is kept as None, so the kind still counts as
            // unlocked. The set merges duplicate pairs, including those this fallback creates.
            for (const BrainrotCollectionEntryData& entry : data.Entries)
                _unlocked.emplace(entry.ConfigId, IsDefined(entry.MutationType)
                                                      ? static_cast<Mutation>(entry.MutationType)
                                                      : Mutation::None);
        } catch (const std::exception& e) {
            // The mode must open even over a broken save; the book starts empty.
            engine::Debug::LogError(std::string("BrainrotCollectionService: the saved collection cannot be read: ") +
                                    e.what());
            // Discards anything added before the failure, so a partly read save is not kept.
            _unlocked.clear();
        }
    }
    // Also reached after a failed read, so listeners are not left waiting.
    onInitialized.Invoke();
}

bool BrainrotCollectionService::IsUnlocked(int configId, Mutation mutation) const {
    // Both halves must match: owning a kind as Golden does not unlock its None entry.
    return _unlocked.count({configId, mutation}) > 0;
}

}  // namespace game
