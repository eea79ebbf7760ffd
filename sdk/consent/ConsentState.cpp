/*
 * Holds one consent status per application in memory and mirrors it to a JSON file, so that a
 * status that allows ads survives a restart. Of adds the system on first use and loads the file
 * once; SetStatus and Reset then change memory first and the file after it, and a file error is
 * logged, not thrown. Without a data directory the path stays empty and the disk steps are
 * skipped.
 */
#include "sdk/consent/ConsentState.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/MainThreadQueue.h"
#include "sdk/analytics/JsonLines.h"

namespace sdk {

namespace {

constexpr const char* kStateFile = "consent.json";
constexpr const char* kRecordFile = "consent.jsonl";

}  // namespace

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "unknown";
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::NotRequired:
            return "not_required";
        case ConsentStatus::Obtained:
            return "obtained";
    }
    return "unknown";
}

ConsentState& ConsentState::Of(engine::Application& app) {
    if (ConsentState* state = app.GetSystem<ConsentState>()) return *state;
    ConsentState& state = app.AddSystem<ConsentState>();
    state.Load(app);
    return state;
}

void ConsentState::Load(const engine::Application& app) {
    if (app.GetDataDir().empty()) return;
    file_ = (app.GetDataDir() / kStateFile).string();
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A damaged file only costs the kept consent: the form is asked again.
    const std::optional<engine::Json> saved = engine::TryParseJson(text);
    const std::string status =
        saved && saved->is_object() && saved->contains("status") && (*saved)["status"].is_string()
            ? (*saved)["status"].get<std::string>()
            : "";
    // Just the two statuses that allow ads are accepted from disk. Text that does not parse, a
    // missing or non-text status, or "required" leaves status_ at Unknown.
    if (status == ToString(ConsentStatus::Obtained))
        status_ = ConsentStatus::Obtained;
    else if (status == ToString(ConsentStatus::NotRequired))
        status_ = ConsentStatus::NotRequired;
    else
        engine::Debug::LogWarning("Consent stand-in: " + file_ + " holds no kept consent; it is asked again");
}

void ConsentState::SetStatus(ConsentStatus status) {
    status_ = status;
    // CanRequestAds reads the status assigned just above, so the assignment must come first.
    // Unknown and Required never reach the file.
    if (file_.empty() || !CanRequestAds()) return;
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << engine::DumpJson(engine::Json{{"status", ToString(status)}}) << "\n";
    if (!out) engine::Debug::LogWarning("Consent stand-in: cannot write " + file_);
}

void ConsentState::Reset() {
    status_ = ConsentStatus::Unknown;
    if (file_.empty()) return;
    std::error_code error;
    // A file that does not exist is no error for this overload, so a Reset before anything was
    // saved logs nothing.
    std::filesystem::remove(file_, error);
    if (error) engine::Debug::LogWarning("Consent stand-in: cannot remove " + file_ + ": " + error.message());
}

void ConsentState::RequireMainThread(const char* call) {
    if (!engine::MainThreadQueue::IsMainThread())
        throw engine::InvalidOperationError(std::string("Consent SDK: ") + call + " must be called on the main thread");
}

void ConsentState::Record(engine::Json record) {
    record["time"] = JsonLines::Now();
    JsonLines::Append(kRecordFile, record);
}

void ConsentState::DeliverOnWorker(const std::function<void()>& callback) {
    if (!callback) return;
    std::thread worker([&callback] {
        // An exception that leaves a thread's function ends the process through std::terminate, so
        // it is caught here and carried over as an exception_ptr.
        try {
            callback();
        } catch (...) {
            // The log is written on the main thread only.
            engine::MainThreadQueue::Post([error = std::current_exception()] { engine::Debug::LogException(error); });
        }
    });
    // The worker holds callback by reference, which stays valid because this call does not return
    // before the join. A callback that waits for work on the calling thread would therefore never
    // finish.
    worker.join();
}

}  // namespace sdk
