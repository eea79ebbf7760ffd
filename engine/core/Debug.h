#pragma once
// The engine log: every message goes to the registered sinks (stderr, the --log file, test captures).
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

/// Severity of a message; `Assert` is a failed assertion.
enum class LogType { Log, Warning, Error, Exception, Assert };

/// One message of the engine log.
struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    std::string context;  ///< name of the context object, empty when none was given
};

/// Static facade over the engine log, shaped like the original engine's `Debug`.
class Debug {
public:
    using Sink = std::function<void(const LogEntry&)>;

    ///@name Writing
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    /// A failed assertion (its own type, so listeners can tell it from an error).
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    /// Logs "TypeName: message" of the exception.
    static void LogException(const std::exception& e, const Object* context = nullptr);
    static void LogException(std::exception_ptr e, const Object* context = nullptr);
    static void Write(LogType type, std::string_view message, const Object* context = nullptr);

    ///@name Sinks ("log received" listeners); ids stay valid until removed
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Mirrors every message to stderr (on by default).
    static void SetStderrEnabled(bool enabled);
    /// Appends every message to a file; an empty path closes it. Returns false when it cannot be opened.
    static bool SetLogFile(const std::string& path);
};

/// Text of a log type as it appears in sinks ("Log", "Warning", "Error", "Exception", "Assert").
const char* LogTypeName(LogType type);

}  // namespace engine
