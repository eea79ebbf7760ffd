#pragma once
// What the game asked of the attribution, install-referrer and in-app update stand-ins: one JSON line per call in
// attribution.jsonl in the data directory, and the same calls kept in memory for tests. Main thread only (the game
// posts SDK callbacks back to it before calling any of these services again).
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace sdk {

class AttributionCalls {
public:
    AttributionCalls() = delete;

    /// One call as it reached a stand-in.
    struct Call {
        std::string service;  ///< "appsflyer", "purchase_connector", "install_referrer" or "app_update"
        std::string call;     ///< the method's name
        engine::Json args;    ///< its arguments, an object (empty when it takes none)
    };

    /// Records a call: appended to attribution.jsonl and kept for Recorded().
    static void Record(const std::string& service, const std::string& call, engine::Json args = engine::Json::object());

    ///@name Stand-in controls
    /// The calls recorded in this process, oldest first.
    static const std::vector<Call>& Recorded() { return recorded_; }
    /// The names of the recorded calls to `service`, oldest first.
    static std::vector<std::string> Names(const std::string& service);
    /// Forgets what was recorded (tests).
    static void Clear() { recorded_.clear(); }

    /// The file's name in the data directory.
    static constexpr const char* FILE_NAME = "attribution.jsonl";

private:
    static inline std::vector<Call> recorded_;  // the outside services are process-wide
};

}  // namespace sdk
