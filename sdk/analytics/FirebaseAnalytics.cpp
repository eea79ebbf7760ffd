/*
 * Each event logged while the service is available is kept in process-wide memory and appended to
 * analytics.jsonl. The shorter LogEvent overloads wrap their argument in a list and go through the
 * list overload, so the availability check and the recording happen in one place.
 */
#include "sdk/analytics/FirebaseAnalytics.h"

#include "sdk/analytics/JsonLines.h"

namespace sdk {
namespace {
struct State {
    bool available = true;
    std::vector<std::pair<std::string, std::vector<FirebaseParameter>>> recorded;
};
State& S() {
    static State s;  // the outside SDK is process-wide
    return s;
}
}  // namespace

void FirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    if (!S().available) return;
    S().recorded.emplace_back(name, parameters);
    engine::Json params = engine::Json::object();
    // Visiting the variant keeps the type in the JSON: an integer 3 is written as 3, a string "3"
    // as "3". If two parameters share a name, the later one wins in the file, while the recorded
    // list keeps both.
    for (const auto& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    JsonLines::Append(
        "analytics.jsonl",
        engine::Json{{"service", "firebase"}, {"event", name}, {"params", params}, {"time", JsonLines::Now()}});
}

void FirebaseAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, std::vector<FirebaseParameter>{});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
    LogEvent(name, std::vector<FirebaseParameter>{{parameterName, value}});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
    LogEvent(name, std::vector<FirebaseParameter>{{parameterName, value}});
}

void FirebaseAnalytics::SetAvailable(bool available) {
    S().available = available;
}
bool FirebaseAnalytics::IsAvailable() {
    return S().available;
}
const std::vector<std::pair<std::string, std::vector<FirebaseParameter>>>& FirebaseAnalytics::Recorded() {
    return S().recorded;
}
void FirebaseAnalytics::ClearRecorded() {
    S().recorded.clear();
}

}  // namespace sdk
