#pragma once
// Stand-in for the crash reporter: once uncaught errors are reported as fatal, every exception the engine logs
// (an error escaping a callback or a routine) becomes a line of crashes.jsonl.
namespace sdk {

class Crashlytics {
public:
    static void SetReportUncaughtExceptionsAsFatal(bool fatal);
    static bool ReportUncaughtExceptionsAsFatal();
};

}  // namespace sdk
