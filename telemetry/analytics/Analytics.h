#pragma once
// The game's one analytics facade. Every event goes to the analytics service; events sent with a parameter list,
// and ad revenue, also go to the second service. Until the start-up declares the analytics service ready, its events
// wait in an in-memory queue and are sent in order once it is (the second service is never queued).
#include <memory>
#include <string>
#include <vector>

#include "telemetry/analytics/EventParameter.h"
#include "telemetry/analytics/PaidInfo.h"

namespace game {

/// A queued event for the analytics service, sent straight to it when the queue is flushed.
class IDelayedEvent {
public:
    virtual ~IDelayedEvent() = default;
    virtual void Send() = 0;
};

class Analytics {
public:
    ///@name Event, parameter and value names
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_FINISH = "level_finish";
    static constexpr const char* STAGE_START = "stage_start";
    static constexpr const char* STAGE_FINISH = "stage_finish";
    static constexpr const char* CHECKPOINT_PASSED = "checkpoint_passed";
    static constexpr const char* LEVEL_NUMBER = "level_number";
    static constexpr const char* STAGE_NUMBER = "stage_number";
    static constexpr const char* LEVEL_COUNT = "level_count";
    static constexpr const char* LEVEL_INDEX = "level_index";
    static constexpr const char* RESULT = "result";
    static constexpr const char* TIME = "time";
    static constexpr const char* PROGRESS = "progress";
    static constexpr const char* SKIN_UNLOCK = "skin_unlock";
    static constexpr const char* SKIN_TYPE = "skin_type";
    static constexpr const char* SKIN_NAME = "skin_name";
    static constexpr const char* UNLOCK_TYPE = "unlock_type";
    static constexpr const char* ADS = "ads";
    static constexpr const char* CURRENCY = "currency";
    static constexpr const char* SKIP = "skip";
    static constexpr const char* SKIP_TYPE = "skip_type";
    static constexpr const char* REWARDED = "rewarded";
    static constexpr const char* FREE_SKIP = "free_skip";
    static constexpr const char* SKIN_SHOP_BUTTON = "skin_shop_button";
    static constexpr const char* BUTTON_TYPE = "button_type";
    static constexpr const char* INAPP_SHOP_CLICK = "inapp_shop_click";
    static constexpr const char* PAYMENT_SUCCEED = "payment_succeed";
    static constexpr const char* INAAP_ID = "inapp_id";
    static constexpr const char* INAAP = "inapp";
    static constexpr const char* INAAP_TYPE = "inapp_type";
    static constexpr const char* AD_TYPE = "ad_type";
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* CONNECTION = "connection";
    static constexpr const char* VIDEO_ADS_AVAILABLE = "video_ads_available";
    static constexpr const char* VIDEO_ADS_STARTED = "video_ads_started";
    static constexpr const char* VIDEO_ADS_WATCH = "video_ads_watch";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* NOT_AVAILABLE = "not_available";
    static constexpr const char* STAGE_LOSE = "stage_lose";
    static constexpr const char* FORTUNE_WHEEL_SPIN = "fortune_wheel_spin";
    static constexpr const char* METHOD = "method";
    static constexpr const char* FREE = "free";
    static constexpr const char* DEATH_COUNT = "death_count";
    static constexpr const char* FIRST_FREE_REWARD = "first_free_reward";
    static constexpr const char* ENTER_MODE = "enter_mode";
    static constexpr const char* EXIT_MODE = "exit_mode";
    static constexpr const char* GAMEMODE = "gamemode";
    static constexpr const char* TIME_SPENT = "time_spent";
    static constexpr const char* BOT_KEY_ASSIGNED = "bot_key_assigned";
    static constexpr const char* BOT_KEY_KICKED = "bot_key_kicked";
    static constexpr const char* CHEST_GAME_START = "chest_game_start";
    static constexpr const char* CHEST_GAME_CLOSE = "chest_game_close";
    static constexpr const char* CHESTS_OPENED = "chests_opened";
    static constexpr const char* KEYS_COLLECTED = "keys_collected";
    static constexpr const char* EFB_BRAINROT_COLLECTED = "efb_brainrot_collected";
    static constexpr const char* EFB_BRAINROT_DELIVERED = "efb_brainrot_delivered";
    static constexpr const char* EFB_SPEED_UPGRADE = "efb_speed_upgrade";
    static constexpr const char* EFB_CAPACITY_UPGRADE = "efb_capacity_upgrade";
    static constexpr const char* RARITY = "rarity";
    static constexpr const char* MUTATION = "mutation";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* IS_FIRST = "is_first";
    static constexpr const char* SPEED_LEVEL = "speed_level";

    ///@name Sending
    /// To the second service at once (parameters as text); to the analytics service now or once it is ready.
    static void EventWithParams(const std::string& eventName, const std::vector<EventParameter>& parameters);
    /// Analytics service only, queued until it is ready.
    static void Event(const std::string& eventName);
    static void EventWithParam(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue);
    static void EventWithParam(const std::string& eventName, const std::string& paramName, int paramValue);
    /// "checkpoint_passed" with level number, level count, level index, game mode and stage number.
    static void CheckpointEvent(int currentLevel, int levelCount, int levelIndex, const std::string& gameMode,
                                int checkpoint);
    /// One paid ad impression: "ad_impression" to the analytics service and an ad event to the second one.
    static void TrackAdRevenue(const PaidInfo& adInfo);
    /// Sends the queue in order and marks the analytics service ready; the start-up calls it once.
    static void SendDelayedEvents();

    ///@name State
    static bool firebaseIsInitialized();
    static size_t DelayedCount();
    /// Back to the state at launch (tests).
    static void Reset();
};

}  // namespace game
