#pragma once
// One saved skin: the record of the skin-data keys, written in this member order.
#include <string>

#include "engine/data/JsonRecord.h"

namespace game {

struct SkinSaveData {
    std::string id;
    bool isBought = false;
    int viewedAds = 0;
};
FW_JSON_RECORD(SkinSaveData, id, isBought, viewedAds)

}  // namespace game
