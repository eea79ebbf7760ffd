/*
 * Runs the probing as nested routines: the loop waits, then awaits one probe, which passes its
 * verdict to Report, where the state changes. Because the loop awaits the probe, its probes do not
 * overlap and each wait begins when the previous probe has ended. The routines run on the update
 * context but use this object's members, so the destructor stops the loop.
 */
#include "framework/connectivity/InternetConnectionChecker.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/startup/UpdateContext.h"
#include "sdk/net/Connectivity.h"

namespace game {

InternetConnectionChecker::InternetConnectionChecker(UpdateContext& updateContext)
    : InternetConnectionChecker(updateContext, sdk::Connectivity::CreateProber(), sdk::Connectivity::ProbeUrls()) {}

InternetConnectionChecker::InternetConnectionChecker(UpdateContext& updateContext,
                                                     std::unique_ptr<sdk::IConnectivityProber> prober,
                                                     std::vector<std::string> urls)
    : _context(&updateContext), urlsToCheck(std::move(urls)), _prober(std::move(prober)) {}

InternetConnectionChecker::~InternetConnectionChecker() {
    // Without an application its routines are gone already (and the object store may be, at exit).
    if (!engine::Application::Current()) return;
    if (UpdateContext* context = _context.Get()) context->StopRoutine(_loop);
}

void InternetConnectionChecker::Initialize() {
    if (UpdateContext* context = _context.Get())
        _loop = context->StartRoutine(CheckConnectionLoop());
    else
        engine::Debug::LogError("InternetConnectionChecker: the update context is gone, connectivity is not probed");
    // Raised even if no loop could be started; IsConnected then keeps its initial true.
    onInitialized.Invoke();
}

engine::Routine InternetConnectionChecker::CheckConnectionLoop() {
    while (true) {
        // The interval follows the latest verdict. Offline with three addresses timing out, a
        // round takes 3 * 3 s of requests plus this 3 s wait, about 12 s.
        co_await engine::WaitForSecondsRealtime(_isConnected ? CONNECTED_PROBE_INTERVAL : DISCONNECTED_PROBE_INTERVAL);
        co_await Probe();
    }
}

engine::Routine InternetConnectionChecker::Probe() {
    for (const std::string& url : urlsToCheck) {
        const engine::Task<sdk::HeadResponse> request = _prober->Head(url, REQUEST_TIMEOUT);
        sdk::HeadResponse response;
        try {
            response = co_await request;
        } catch (const std::exception&) {
            // A request that did not end normally is a failed address like any other.
        }
        // A 204 or 302 ends the probe here; a 404 or 500 moves on to the next address.
        if (response.responded && response.status < 400) {
            Report(true);
            co_return;
        }
    }
    // Also reached at once when the address list is empty, which therefore counts as not
    // connected.
    Report(false);
}

void InternetConnectionChecker::Report(bool connected) {
    if (connected == _isConnected) return;
    _isConnected = connected;
    OnInternetConnectionChanged.Invoke(connected);
}

}  // namespace game
