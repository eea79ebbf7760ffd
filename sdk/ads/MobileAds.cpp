#include "sdk/ads/MobileAds.h"

#include <array>
#include <exception>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/AdsCalls.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/settings/Settings.h"

namespace sdk {

namespace {

constexpr std::array<std::pair<AdAutoAction, const char*>, 4> kAutoNames{{
    {AdAutoAction::Player, "player"},
    {AdAutoAction::Watch, "watch"},
    {AdAutoAction::CloseEarly, "close_early"},
    {AdAutoAction::Click, "click"},
}};

// The fill draws have a stream of their own, so ads never shift the game's random numbers.
engine::RandomGenerator& FillGenerator() {
    // Created on first use; seed 0 applies until Configure or SeedFill replaces the state.
    static engine::RandomGenerator generator(0);
    return generator;
}

// Each field is passed as the fallback for its own key. The prefix must end in a dot:
// "ads.banner." makes "ads.banner.fill".
void ReadFormat(const Settings& settings, const std::string& prefix, AdFormatBehaviour& f) {
    f.fill = settings.GetDouble(prefix + "fill", f.fill);
    f.loadLatencySeconds = settings.GetDouble(prefix + "load_latency_s", f.loadLatencySeconds);
    f.loadError = settings.GetString(prefix + "load_error", f.loadError);
    f.showFail = settings.GetBool(prefix + "show_fail", f.showFail);
    f.showError = settings.GetString(prefix + "show_error", f.showError);
    f.durationSeconds = settings.GetDouble(prefix + "duration_s", f.durationSeconds);
    f.revenueMicros = settings.GetInt(prefix + "revenue_micros", f.revenueMicros);
    f.currency = settings.GetString(prefix + "currency", f.currency);
    f.adapter = settings.GetString(prefix + "adapter", f.adapter);
}

}  // namespace

const char* ToString(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    return "Bottom";
}

// Configure builds setting keys from these names, so a changed text also moves that format's
// settings.
const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Mrec:
            return "mrec";
    }
    return "interstitial";
}

// The comparison is exact, case included: "watch" is found, "Watch" gives nullopt.
std::optional<AdAutoAction> ParseAdAutoAction(std::string_view name) {
    for (auto& [value, text] : kAutoNames)
        if (name == text) return value;
    return std::nullopt;
}

AdFormatBehaviour& AdsBehaviour::Of(AdFormat format) {
    // The switch lives in the const overload alone. Casting const away is legal here because this
    // overload is called on a non-const object.
    return const_cast<AdFormatBehaviour&>(std::as_const(*this).Of(format));
}

const AdFormatBehaviour& AdsBehaviour::Of(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::Banner:
            return banner;
        case AdFormat::Mrec:
            return mrec;
    }
    return interstitial;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    // Called for its exception: without an application nothing is recorded or scheduled.
    ads_detail::App();
    AdsCalls::Call("MobileAds.Initialize");
    ads_detail::After(behaviour_.initDelaySeconds, [onComplete = std::move(onComplete)] {
        AdsCalls::Callback("OnInitializationComplete");
        // Capturing by reference works because DeliverOnWorker joins the thread before it returns.
        // The callback line above is written even when onComplete is empty.
        if (onComplete) ads_detail::DeliverOnWorker([&] { onComplete(InitializationStatus{}); });
    });
}

void MobileAds::Configure(const Settings& settings) {
    // Starts from the defaults rather than the current configuration, so earlier changes made
    // through MutableConfiguration are dropped.
    AdsBehaviour behaviour;
    behaviour.initDelaySeconds = settings.GetDouble("ads.init_delay_s", behaviour.initDelaySeconds);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::Mrec})
        ReadFormat(settings, std::string("ads.") + ToString(format) + ".", behaviour.Of(format));
    if (settings.Has("ads.auto")) {
        const std::string name = settings.GetString("ads.auto", "");
        if (auto action = ParseAdAutoAction(name))
            behaviour.autoAction = *action;
        else
            engine::Debug::LogWarning("MobileAds stand-in: unknown ads.auto '" + name + "'");
    }
    behaviour.pauseAppWhileShowing = settings.GetBool("ads.pause_app_while_showing", behaviour.pauseAppWhileShowing);
    Configure(std::move(behaviour));
    // Copies the generator's state, so later fill draws advance the copy and leave the engine's
    // own sequence alone.
    FillGenerator() = engine::Random::Shared();
}

void MobileAds::SeedFill(uint64_t seed) {
    FillGenerator().InitState(seed);
}

namespace ads_detail {

engine::Application& App() {
    return engine::Application::Require();
}

void After(double seconds, std::function<void()> onDue) {
    engine::Application& app = App();
    // The due time is absolute: 0.5 asked for at clock time 3.0 falls due at 3.5. A negative delay
    // counts as 0.
    app.AddTimer(app.GetClock().Now() + std::max(0.0, seconds), std::move(onDue), nullptr);
}

bool DrawFill(AdFormat format) {
    const double fill = MobileAds::Configuration().Of(format).fill;
    // Always drawn, so a run's later draws do not depend on which fills were certain.
    const double draw = FillGenerator().NextDouble();
    // With a fill of 0.3, a draw of 0.25 is served and 0.4 is not; a fill of 1 or more does not
    // look at the draw.
    return fill >= 1 || draw < fill;
}

void DeliverOnWorker(const std::function<void()>& callback) {
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            callback();
        } catch (...) {
            // An exception that left the thread function would end the process, so it is carried
            // over to the calling thread and logged there.
            error = std::current_exception();
        }
    });
    // The join makes the worker's write to error visible here and keeps the captured references
    // alive. It also blocks the caller, so a callback must not wait for work that the calling
    // thread has yet to do.
    worker.join();
    if (error) engine::Debug::LogException(error);
}

AdAutoAction AutoAction() {
    // A configured action wins over the window check, even an explicit Player.
    if (auto action = MobileAds::Configuration().autoAction) return *action;
    engine::RenderSystem* render = engine::RenderSystem::Find();
    // A missing render system is treated like a headless one, since no player could press the
    // buttons.
    return render && !render->IsHeadless() ? AdAutoAction::Player : AdAutoAction::Watch;
}

}  // namespace ads_detail

}  // namespace sdk
