/*
 * Starts the freewheel binary as a child process, collects what it prints and reads back the files
 * it leaves in its data directory. Both ways of running share one path: Spawn() forks with a pipe
 * on the child's output, ReadSome() drains that pipe to its end, and ExitCode() then reaps the
 * child. The run that is to be killed adds a poll loop that asks the caller's condition between
 * reads. The remaining functions filter logs and events or look into the preferences database,
 * which works while the app is still running.
 */
#include "tests/support/AppRun.h"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include "SourcePaths.h"

namespace e2e {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<nlohmann::json> AnalyticsEvents(const std::filesystem::path& dataDir, const std::string& name) {
    std::vector<nlohmann::json> found;
    std::istringstream lines(ReadFile(dataDir / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // Throws on a line that is not valid JSON, so a damaged file fails the calling test.
        const auto event = nlohmann::json::parse(line);
        if (event.value("service", "") == "firebase" && event.value("event", "") == name) found.push_back(event);
    }
    return found;
}

std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> errors;
    std::istringstream lines(log);
    // rfind(..., 0) == 0 tests for a prefix: a line with "[error]" further along does not count.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[error]", 0) == 0 || line.rfind("[exception]", 0) == 0) errors.push_back(line);
    return errors;
}

std::string WithoutMissingSkinModels(const std::string& log) {
    std::string kept;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        // `end` lies just past the newline, so kept lines keep theirs; a last line without one
        // runs to the end of the log.
        end = end == std::string::npos ? log.size() : end + 1;
        if (log.substr(at, end - at).find("asset reference for skin") == std::string::npos)
            kept.append(log, at, end - at);
        at = end;
    }
    return kept;
}

namespace {

// Starts freewheel with `args` and `env`, its stdout and stderr on the pipe whose read end goes to `output`.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int& output) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        dup2(pipefd[1], 2);
        close(pipefd[0]);
        close(pipefd[1]);
        for (const auto& e : env) {
            auto eq = e.find('=');
            std::string name = e.substr(0, eq), value = e.substr(eq + 1);
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // argv points into `bin` and `copy`, so both have to live until execv takes over.
        std::vector<char*> argv;
        std::string bin = FREEWHEEL_BIN;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process; 127 is the shell's code for a command that was not found.
        _exit(127);
    }
    // The parent has to give up its write end, or read() would never report the end of the output.
    close(pipefd[1]);
    output = pipefd[0];
    return pid;
}

// Reads what is waiting on `fd` into `out`; false at the end of the output.
bool ReadSome(int fd, std::string& out) {
    std::array<char, 4096> buf;
    const ssize_t n = read(fd, buf.data(), buf.size());
    if (n <= 0) return false;
    out.append(buf.data(), size_t(n));
    return true;
}

int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal is reported as the shell does it: SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

RunResult RunFreewheel(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int output = -1;
    const pid_t pid = Spawn(args, env, output);
    if (pid < 0) return {};
    RunResult r;
    // Drained before waiting: a child that fills the pipe blocks until someone reads, and would
    // never exit.
    while (ReadSome(output, r.output)) {
    }
    close(output);
    r.exitCode = ExitCode(pid);
    return r;
}

RunResult RunFreewheelUntilKilled(const std::vector<std::string>& args, const std::function<bool()>& ready,
                                  double limitSeconds) {
    int output = -1;
    const pid_t pid = Spawn(args, {}, output);
    if (pid < 0) return {};
    RunResult r;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    bool open = true;
    while (open) {
        // Waits at most 20 ms for output, so `ready` is asked regularly even when the app prints
        // nothing.
        pollfd waiting{output, POLLIN, 0};
        if (poll(&waiting, 1, 20) > 0) open = ReadSome(output, r.output);
        if (open && (ready() || std::chrono::steady_clock::now() > deadline)) {
            kill(pid, SIGKILL);
            break;
        }
    }
    // Collects what the app had printed into the pipe before it died.
    while (ReadSome(output, r.output)) {
    }
    close(output);
    r.exitCode = ExitCode(pid);
    return r;
}

std::string SavedTextNow(const std::filesystem::path& dataDir, const std::string& key) {
    const std::filesystem::path file = dataDir / "prefs.sqlite";
    if (!std::filesystem::exists(file)) return {};
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to a second for a lock the running app may hold, where the query would
        // otherwise fail at once.
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT svalue FROM prefs WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW)
                if (const auto* value = sqlite3_column_text(query, 0)) text = reinterpret_cast<const char*>(value);
        }
        sqlite3_finalize(query);
    }
    // sqlite3_open_v2 usually gives a handle even when it fails, so the handle is closed on that
    // path too.
    sqlite3_close(db);
    return text;
}

TempDir::TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("freewheel-e2e-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path, ec);
}

}  // namespace e2e
