#pragma once
// What the consent SDK stand-in keeps for one application: the status reached, loaded from and saved to
// consent.json in the data directory, the record of calls and answers (consent.jsonl), and the delivery of
// callbacks on a worker thread. Internal to the stand-in; main thread only.
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/data/Json.h"
#include "sdk/consent/ConsentInformation.h"

namespace sdk {

class ConsentState : public engine::EngineSystem {
public:
    /// The state of the running application (read from its data directory on first use).
    static ConsentState& Of(engine::Application& app);

    ConsentStatus Status() const { return status_; }
    bool CanRequestAds() const { return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired; }
    /// Sets the status; one that allows ads is kept for later runs.
    void SetStatus(ConsentStatus status);
    /// Back to Unknown, and the kept consent removed.
    void Reset();

    /// Throws an invalid-operation error naming `call` when not on the main thread: the SDK's calls (its form
    /// above all) need the main thread.
    static void RequireMainThread(const char* call);
    /// Appends `record` to consent.jsonl with the wall-clock time.
    static void Record(engine::Json record);
    /// Runs `callback` on a worker thread and waits for it. A throwing callback is logged on the main thread.
    static void DeliverOnWorker(const std::function<void()>& callback);

private:
    void Load(const engine::Application& app);
    std::string file_;  // empty without a data directory: nothing is kept
    ConsentStatus status_ = ConsentStatus::Unknown;
};

/// The status's name in records ("unknown", "required", "not_required", "obtained").
const char* ToString(ConsentStatus status);

}  // namespace sdk
