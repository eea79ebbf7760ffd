#pragma once
// What passed between the game and the ads stand-in: one JSON line per call and per callback in ads.jsonl in the
// data directory, and the same records kept in memory for tests. Main thread only: a callback is recorded just
// before it is handed to the worker thread that delivers it.
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace sdk {

class AdsCalls {
public:
    AdsCalls() = delete;

    /// One call or callback as it crossed the stand-in.
    struct Record {
        std::string kind;    ///< "call" or "callback"
        std::string name;    ///< "InterstitialAd.Load", "OnAdFullScreenContentClosed", ...
        std::string format;  ///< "interstitial", "rewarded", "banner", "mrec", or empty for the SDK itself
        std::string unit;    ///< the ad-unit id, or empty
        double clock = 0;    ///< seconds on the engine's clock
        engine::Json args;   ///< further details, an object
    };

    /// Records a call of the game into the SDK.
    static void Call(const std::string& name, const std::string& format = {}, const std::string& unit = {},
                     engine::Json args = engine::Json::object());
    /// Records a callback of the SDK to the game.
    static void Callback(const std::string& name, const std::string& format = {}, const std::string& unit = {},
                         engine::Json args = engine::Json::object());

    ///@name Stand-in controls
    /// The records of this process, oldest first.
    static const std::vector<Record>& Recorded() { return recorded_; }
    /// The clock times of the records named `name` for `format`, oldest first.
    static std::vector<double> TimesOf(const std::string& name, const std::string& format);
    /// Forgets what was recorded (tests).
    static void Clear() { recorded_.clear(); }

    /// The file's name in the data directory.
    static constexpr const char* FILE_NAME = "ads.jsonl";

private:
    static void Add(Record record);
    static inline std::vector<Record> recorded_;  // the outside services are process-wide
};

}  // namespace sdk
