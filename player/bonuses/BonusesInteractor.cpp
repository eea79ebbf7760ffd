/*
 * Carries the bonuses' owned time across runs under one save key. Any change of a bonus's total
 * rewrites the whole record, and construction reads it back once, charging the time that passed
 * meanwhile by the server clock. The bonuses must already exist when this is built, because the
 * list is copied then and null entries are skipped for good.
 */
#include "player/bonuses/BonusesInteractor.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "framework/persistence/Dictionary.h"
#include "framework/persistence/JsonHelper.h"
#include "framework/persistence/SaveLoadService.h"
#include "player/bonuses/Bonus.h"
#include "player/bonuses/BonusSaveData.h"
#include "player/bonuses/BonusService.h"
#include "sdk/platform/WebPlatform.h"

namespace game {

BonusesInteractor::BonusesInteractor(BonusService& bonusService, SaveLoadService& saveLoadService)
    : _bonusService(bonusService), _saveLoadService(saveLoadService), _bonuses(bonusService.GetAllBonuses()) {
    for (Bonus* bonus : _bonuses)
        if (bonus) bonus->onActiveTimeChanged.Add(_lifetime, [this] { SaveBonusesData(); });
    LoadBonusesData();
}

void BonusesInteractor::SaveBonusesData() {
    Dictionary<BonusTag, BonusSaveData> saved;
    for (const Bonus* bonus : _bonuses) {
        if (!bonus) continue;
        // Bonuses not owned are written too, with the minimum date and 0 seconds, which replaces
        // the record of one that has run out.
        saved.Add(bonus->Tag(), BonusSaveData{bonus->ReciveTime().ToString(), bonus->ActiveTimeInSeconds()});
    }
    _saveLoadService.Set(SAVE_KEY, JsonHelper::DictionaryToJson(saved));
    _saveLoadService.ForceSync();
}

void BonusesInteractor::LoadBonusesData() {
    const std::string text = _saveLoadService.GetString(SAVE_KEY);
    if (text.empty()) return;
    std::optional<Dictionary<BonusTag, BonusSaveData>> saved;
    try {
        saved = JsonHelper::DictionaryFromJson<BonusTag, BonusSaveData>(text);
    } catch (const std::exception& e) {
        // Left stored as it is: the next grant or run-out rewrites it.
        engine::Debug::LogError(std::string("BonusesInteractor: unreadable \"bonuses-data\", no bonus restored: ") +
                                e.what());
        return;
    }
    if (!saved) return;

    const engine::DateTime now = sdk::WebPlatform::GetServerTime();
    saved->ForEach([&](const BonusTag& tag, const BonusSaveData& entry) {
        Bonus* bonus = _bonusService.GetBonus(tag);
        if (!bonus || entry.reciveTime.empty()) return;
        engine::DateTime reciveTime;
        if (!engine::DateTime::TryParse(entry.reciveTime, reciveTime)) {
            engine::Debug::LogError("BonusesInteractor: unreadable reception time \"" + entry.reciveTime +
                                    "\" of a saved bonus, skipped");
            return;
        }
        if (reciveTime == engine::DateTime::MinValue) return;
        const double elapsed = (now - reciveTime).TotalSeconds();
        // Past this check at least one second is left: with 300 owned and 299.9 elapsed,
        // truncation gives 300 - 299 = 1.
        if (elapsed >= entry.activeTimeInSeconds) return;
        // A clock set far back would give more seconds than the total can hold.
        const double left = static_cast<double>(entry.activeTimeInSeconds) - std::trunc(elapsed);
        const double capped = std::min(left, static_cast<double>(std::numeric_limits<int32_t>::max()));
        // The remainder becomes a new total counted from now, since the timer starts at zero: 300
        // s received 100.7 s ago come back as 200. Setup raises no event, so loading does not
        // save; the old record stays valid, as its date and total still give the same end.
        bonus->Setup(now, static_cast<int32_t>(capped));
    });
}

}  // namespace game
