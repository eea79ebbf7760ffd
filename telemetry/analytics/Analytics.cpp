/*
 * Passes game events to two analytics services, Firebase and ByteBrew. Events with a parameter
 * list go to ByteBrew at once and to Firebase through a queue; plain and single-parameter events
 * go to Firebase alone. Until the ready flag is set, Firebase events wait as small objects that
 * hold their own copies of the data, and flushing the queue sends them in order and sets the flag.
 * Ad revenue bypasses the queue. The flag and queue are shared by the whole process until reset.
 */
#include "telemetry/analytics/Analytics.h"

#include <cctype>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "sdk/analytics/ByteBrew.h"
#include "sdk/analytics/FirebaseAnalytics.h"

namespace game {
namespace {

using sdk::FirebaseParameter;

// The queued event types own their strings, because the caller's references may be gone by the
// time Send runs.
class DelayedEvent : public IDelayedEvent {
public:
    explicit DelayedEvent(std::string name) : _eventName(std::move(name)) {}
    void Send() override { sdk::FirebaseAnalytics::LogEvent(_eventName); }

private:
    std::string _eventName;
};

class DelayedEventWithParamString : public IDelayedEvent {
public:
    DelayedEventWithParamString(std::string name, std::string param, std::string value)
        : _eventName(std::move(name)), _paramName(std::move(param)), _stringValue(std::move(value)) {}
    void Send() override { sdk::FirebaseAnalytics::LogEvent(_eventName, _paramName, _stringValue); }

private:
    std::string _eventName, _paramName, _stringValue;
};

class DelayedEventWithParamInt : public IDelayedEvent {
public:
    DelayedEventWithParamInt(std::string name, std::string param, int32_t value)
        : _eventName(std::move(name)), _paramName(std::move(param)), _value(value) {}
    // Widened to 64 bits here, the same integer type that ToFirebase produces for list parameters.
    void Send() override { sdk::FirebaseAnalytics::LogEvent(_eventName, _paramName, int64_t(_value)); }

private:
    std::string _eventName, _paramName;
    int32_t _value;
};

class DelayedEventWithParams : public IDelayedEvent {
public:
    DelayedEventWithParams(std::string name, std::vector<FirebaseParameter> parameters)
        : _eventName(std::move(name)), _parameters(std::move(parameters)) {}
    void Send() override { sdk::FirebaseAnalytics::LogEvent(_eventName, _parameters); }

private:
    std::string _eventName;
    std::vector<FirebaseParameter> _parameters;
};

// While the flag is false, SendOrQueue appends to the list; once it is true, events skip the list.
struct State {
    bool firebaseIsInitialized = false;
    std::vector<std::unique_ptr<IDelayedEvent>> delayedEvents;
};
State& S() {
    static State s;  // the facade is static by design; its queue lives for the run
    return s;
}

// Gives the text form of a parameter value, with an unset value as empty text. std::visit needs a
// matching operator for each alternative, so a type added to the variant needs one here too.
// Booleans come out capitalised, as "True" or "False".
std::string ValueText(const EventParameter::ValueType& v) {
    struct {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return engine::ToString(f); }
        std::string operator()(double d) const { return engine::ToString(d); }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const OtherValue& o) const { return o.text; }
    } text;
    return std::visit(text, v);
}

// Turns parameters into the text map ByteBrew takes, so the number 7 becomes "7". A parameter with
// an empty key is dropped with a warning, but the event still goes out with the others.
std::map<std::string, std::string> ToByteBrew(const std::vector<EventParameter>& parameters) {
    std::map<std::string, std::string> out;
    for (const auto& p : parameters) {
        if (p.Key.empty()) {
            engine::Debug::LogWarning("Analytics param key is null or empty for ByteBrew event.");
            continue;
        }
        std::string text;
        // Booleans are handled before the general case because ValueText would give "True", while
        // this map uses lower-case "true".
        if (std::holds_alternative<bool>(p.Value)) {
            text = std::get<bool>(p.Value) ? "true" : "false";
        } else if (const auto* other = std::get_if<OtherValue>(&p.Value)) {
            // A value of an unsupported type is still sent as its text; the warning names the key
            // and the type. ToFirebase, by contrast, leaves such a value out.
            text = other->text;
            engine::Debug::LogWarning(
                engine::Format("Unsupported analytics param type for ByteBrew: {0} ({1}).", p.Key, other->typeName));
        } else {
            text = ValueText(p.Value);
        }
        out[p.Key] = std::move(text);  // a repeated key keeps the last value
    }
    return out;
}

// Keeps integers, strings and booleans, the last as the text "True" or "False". Float, double,
// unset and unsupported values are left out with a warning, so one event can carry more parameters
// in ByteBrew than in Firebase. Unlike the map above, the list keeps repeated and empty keys.
std::vector<FirebaseParameter> ToFirebase(const std::vector<EventParameter>& parameters) {
    std::vector<FirebaseParameter> out;
    for (const auto& p : parameters) {
        if (const auto* i = std::get_if<int32_t>(&p.Value))
            out.push_back({p.Key, int64_t(*i)});
        else if (const auto* s = std::get_if<std::string>(&p.Value))
            out.push_back({p.Key, *s});
        else if (const auto* b = std::get_if<bool>(&p.Value))
            out.push_back({p.Key, std::string(*b ? "True" : "False")});
        else
            engine::Debug::LogWarning("Analytics param '" + p.Key + "' with value '" + ValueText(p.Value) +
                                      "' is not supported by Firebase and was skipped.");
    }
    return out;
}

// Takes ownership of the event: it is either sent and destroyed on return, or kept in the queue
// until the flush or a reset.
void SendOrQueue(std::unique_ptr<IDelayedEvent> event) {
    if (S().firebaseIsInitialized)
        event->Send();
    else
        S().delayedEvents.push_back(std::move(event));
}

}  // namespace

// Both conversions happen now, even when the Firebase event is queued, so warnings about
// parameters appear at the call and the queued values are those of this moment.
void Analytics::EventWithParams(const std::string& eventName, const std::vector<EventParameter>& parameters) {
    sdk::ByteBrew::NewCustomEvent(eventName, ToByteBrew(parameters));
    SendOrQueue(std::make_unique<DelayedEventWithParams>(eventName, ToFirebase(parameters)));
}

void Analytics::Event(const std::string& eventName) {
    SendOrQueue(std::make_unique<DelayedEvent>(eventName));
}

void Analytics::EventWithParam(const std::string& eventName, const std::string& paramName,
                               const std::string& paramValue) {
    SendOrQueue(std::make_unique<DelayedEventWithParamString>(eventName, paramName, paramValue));
}

void Analytics::EventWithParam(const std::string& eventName, const std::string& paramName, int paramValue) {
    SendOrQueue(std::make_unique<DelayedEventWithParamInt>(eventName, paramName, paramValue));
}

// All five values are integers or strings, so ToFirebase skips none of them.
void Analytics::CheckpointEvent(int currentLevel, int levelCount, int levelIndex, const std::string& gameMode,
                                int checkpoint) {
    EventWithParams(CHECKPOINT_PASSED, {{LEVEL_NUMBER, currentLevel},
                                        {LEVEL_COUNT, levelCount},
                                        {LEVEL_INDEX, levelIndex},
                                        {GAMEMODE, gameMode},
                                        {STAGE_NUMBER, checkpoint}});
}

// Reports one paid ad impression to both services. An empty format drops the report for both. The
// parameters are built directly, not through ToFirebase, which is how the revenue figure reaches
// Firebase although that function skips floating-point values.
void Analytics::TrackAdRevenue(const PaidInfo& adInfo) {
    if (adInfo.Format.empty()) return;
    std::string format;
    for (size_t i = 0; i < adInfo.Format.size(); ++i) {
        // The cast matters because toupper and tolower are undefined for negative values, which a
        // plain char can hold. The loop turns "REWARDED" into "Rewarded".
        auto c = static_cast<unsigned char>(adInfo.Format[i]);
        format += char(i == 0 ? std::toupper(c) : std::tolower(c));
    }
    std::vector<FirebaseParameter> params{{"ad_platform", std::string("AdMob")},
                                          {"ad_source", adInfo.Network},
                                          {"ad_unit_name", adInfo.AdUnitId},
                                          {"ad_format", format},
                                          {"value", adInfo.Revenue},
                                          {"currency", adInfo.Currency}};
    // Revenue goes out at once, ready or not: a queue that is never flushed (the dependency check failed) would
    // lose it.
    sdk::FirebaseAnalytics::LogEvent("ad_impression", params);
    std::string lower;
    for (char c : adInfo.Format)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    // Compared in lower case, so the caller's capitalisation does not matter: "MREC" counts as a
    // banner. A format that is not recognised is reported as an interstitial.
    sdk::ByteBrewAdTypes type = lower == "rewarded"                      ? sdk::ByteBrewAdTypes::Reward
                                : (lower == "banner" || lower == "mrec") ? sdk::ByteBrewAdTypes::Banner
                                                                         : sdk::ByteBrewAdTypes::Interstitial;
    sdk::ByteBrew::TrackAdEvent(type, adInfo.Network, adInfo.AdUnitId, adInfo.Revenue);
}

// Call once Firebase is ready. Waiting events go out in the order they were queued, and the flag
// is set after them, so later events are sent directly. With nothing queued, it only sets the
// flag.
void Analytics::SendDelayedEvents() {
    // Moved to a local first, so the loop does not walk the shared list, which SendOrQueue can
    // still append to while the flag is false.
    auto queue = std::move(S().delayedEvents);
    S().delayedEvents.clear();
    for (auto& e : queue)
        e->Send();
    S().firebaseIsInitialized = true;
}

bool Analytics::firebaseIsInitialized() {
    return S().firebaseIsInitialized;
}
size_t Analytics::DelayedCount() {
    return S().delayedEvents.size();
}
// Drops waiting events without sending them and returns to queueing, so the next run starts from
// the initial state.
void Analytics::Reset() {
    S().delayedEvents.clear();
    S().firebaseIsInitialized = false;
}

}  // namespace game
