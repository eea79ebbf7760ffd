#pragma once
// Internals shared by the ads stand-in's formats: the running application, timers on its clock, the fill draw and
// the delivery of callbacks on a worker thread. Main thread only.
#include <functional>

#include "sdk/ads/MobileAds.h"

namespace engine {
class Application;
}

namespace sdk::ads_detail {

/// The running application; throws an invalid-operation error without one.
engine::Application& App();
/// Runs `onDue` on the main thread once `seconds` have passed on the engine's clock (dropped at shut-down).
void After(double seconds, std::function<void()> onDue);
/// True when a load of `format` is served: a draw of the fill generator against the format's fill.
bool DrawFill(AdFormat format);
/// Runs `callback` on a worker thread and waits for it; what it throws is logged on the main thread.
void DeliverOnWorker(const std::function<void()>& callback);
/// How shown full-screen ads end: the setting, or Watch without a window and Player with one.
AdAutoAction AutoAction();

}  // namespace sdk::ads_detail
