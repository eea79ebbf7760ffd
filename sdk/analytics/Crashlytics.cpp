/*
 * Turns exceptions logged by the engine into lines of crashes.jsonl, through a log sink that is
 * registered only while fatal reporting is on.
 */
#include "sdk/analytics/Crashlytics.h"

#include "engine/core/Debug.h"
#include "sdk/analytics/JsonLines.h"

namespace sdk {
namespace {
struct State {
    bool fatal = false;
    int sink = 0;
};
State& S() {
    static State s;  // the outside SDK is process-wide
    return s;
}
}  // namespace

void Crashlytics::SetReportUncaughtExceptionsAsFatal(bool fatal) {
    State& s = S();
    s.fatal = fatal;
    // A sink value of 0 means none is registered. Checking it keeps a repeated switch-on from
    // adding a second sink, which would write each exception twice.
    if (fatal && !s.sink) {
        s.sink = engine::Debug::AddSink([](const engine::LogEntry& e) {
            if (e.type != engine::LogType::Exception) return;
            JsonLines::Append(
                "crashes.jsonl",
                engine::Json{
                    {"fatal", true}, {"message", e.message}, {"context", e.context}, {"time", JsonLines::Now()}});
        });
    } else if (!fatal && s.sink) {
        engine::Debug::RemoveSink(s.sink);
        s.sink = 0;
    }
}

bool Crashlytics::ReportUncaughtExceptionsAsFatal() {
    return S().fatal;
}

}  // namespace sdk
