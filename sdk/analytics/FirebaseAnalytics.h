#pragma once
// Stand-in for the analytics service: every logged event becomes a line of analytics.jsonl with its typed
// parameters. Switched off ("unavailable") it records nothing, like a service that is not there.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

/// One typed event parameter: integer, floating or string.
struct FirebaseParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class FirebaseAnalytics {
public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);
    static void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);
    static void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);

    ///@name Stand-in controls
    static void SetAvailable(bool available);
    static bool IsAvailable();
    /// Events recorded in this process (for tests), oldest first.
    static const std::vector<std::pair<std::string, std::vector<FirebaseParameter>>>& Recorded();
    static void ClearRecorded();
};

}  // namespace sdk
