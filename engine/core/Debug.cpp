/*
 * Sends each log message to stderr, an optional file and the registered sinks. The Log helpers
 * pick a severity and hand over to Write, which does the printing and copies the sink list under
 * one mutex, then calls the sinks after releasing it. AddSink, RemoveSink and the output switches
 * edit the same shared state under that mutex.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextId = 1;
    bool toStderr = true;
    std::FILE* file = nullptr;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

// A function-local static is built on first use and its initialization is thread-safe, so code
// running during static initialization can log too.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
        case LogType::Assert:
            return "Assert";
    }
    return "Log";
}

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    // The entry owns a copy of the text: a string_view need not end in a null character, which the
    // "%s" output below relies on.
    LogEntry entry{type, std::string(message), context ? context->GetName() : std::string()};
    std::vector<Sink> sinks;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        // Error and Exception both keep this default, so only the sinks can tell them apart,
        // through entry.type.
        const char* prefix = "[error] ";
        if (type == LogType::Log)
            prefix = "";
        else if (type == LogType::Warning)
            prefix = "[warning] ";
        else if (type == LogType::Assert)
            prefix = "[assert] ";
        if (s.toStderr) std::fprintf(stderr, "%s%s\n", prefix, entry.message.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s%s\n", prefix, entry.message.c_str());
            // Flushing per message keeps the lines written so far in the file if the process dies.
            std::fflush(s.file);
        }
        sinks.reserve(s.sinks.size());
        // A sink removed after this copy is taken still receives the current entry.
        for (auto& [id, sink] : s.sinks)
            sinks.push_back(sink);
    }
    // Sinks run outside the lock so they may log or remove themselves.
    for (auto& sink : sinks)
        sink(entry);
}

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Debug::LogAssertion(std::string_view message, const Object* context) {
    Write(LogType::Assert, message, context);
}

void Debug::LogException(const std::exception& e, const Object* context) {
    Write(LogType::Exception, ExceptionTypeName(e) + ": " + e.what(), context);
}

void Debug::LogException(std::exception_ptr e, const Object* context) {
    if (!e) return;
    // An exception_ptr gives no direct access to its object, so it is rethrown here to reach the
    // typed overload.
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        LogException(ex, context);
    } catch (...) {
        Write(LogType::Exception, "unknown exception", context);
    }
}

int Debug::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1 and are not handed out again on removal, so a stale id matches nothing
    // in RemoveSink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Debug::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The old file is closed before the new one is opened, so a failed open leaves file logging
    // off.
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

}  // namespace engine
