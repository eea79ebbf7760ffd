/*
 * Each accepted event is kept twice: as a Record in process-wide state and as a line appended to
 * analytics.jsonl. The three event calls share one gate, the initialized flag, and return without
 * a trace while it is false. InitializeByteBrew raises that flag only while the service is
 * available, and SetAvailable(false) or Reset lowers it, so initialisation has to come before the
 * first event worth keeping.
 */
#include "sdk/analytics/ByteBrew.h"

#include "sdk/analytics/JsonLines.h"

namespace sdk {
namespace {
struct State {
    bool available = true;
    bool initialized = false;
    std::vector<ByteBrew::Record> recorded;
};
State& S() {
    static State s;  // the outside SDK is process-wide
    return s;
}
}  // namespace

const char* ToString(ByteBrewAdTypes type) {
    switch (type) {
        case ByteBrewAdTypes::Interstitial:
            return "Interstitial";
        case ByteBrewAdTypes::Reward:
            return "Reward";
        case ByteBrewAdTypes::Banner:
            return "Banner";
    }
    // Reached only by a value outside the three enumerators, such as a cast integer.
    return "Interstitial";
}

void ByteBrew::InitializeByteBrew() {
    if (S().available) S().initialized = true;
}
bool ByteBrew::IsByteBrewInitialized() {
    return S().initialized;
}

void ByteBrew::NewCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!S().initialized) return;
    // The record is stored before the file is touched, so it is kept even when Append finds no
    // application or cannot open the file.
    S().recorded.push_back({"custom", name, parameters, 0});
    // Starting from an explicit object writes an event without parameters as {} instead of null.
    engine::Json params = engine::Json::object();
    for (const auto& [k, v] : parameters)
        params[k] = v;
    JsonLines::Append(
        "analytics.jsonl",
        engine::Json{{"service", "bytebrew"}, {"event", name}, {"params", params}, {"time", JsonLines::Now()}});
}

void ByteBrew::TrackAdEvent(ByteBrewAdTypes type, const std::string& network, const std::string& adUnitId,
                            double revenue) {
    if (!S().initialized) return;
    // The two copies differ in shape. A Reward ad with revenue 0.02 is held as kind "ad", name
    // "Reward", revenue 0.02, while its file line has event "ad" with ad_type and revenue inside
    // params.
    S().recorded.push_back({"ad", ToString(type), {{"network", network}, {"ad_unit", adUnitId}}, revenue});
    JsonLines::Append(
        "analytics.jsonl",
        engine::Json{{"service", "bytebrew"},
                     {"event", "ad"},
                     {"params",
                      {{"ad_type", ToString(type)}, {"network", network}, {"ad_unit", adUnitId}, {"revenue", revenue}}},
                     {"time", JsonLines::Now()}});
}

void ByteBrew::TrackGoogleInAppPurchaseEvent(const std::string& store, const std::string& currency, float amount,
                                             const std::string& itemId, const std::string& category,
                                             const std::string& receipt, const std::string& signature) {
    if (!S().initialized) return;
    // The item id and the amount are left out of this map because the Record carries them as name
    // and revenue; the file line lists them in params instead.
    const std::map<std::string, std::string> parameters = {{"store", store},
                                                           {"currency", currency},
                                                           {"category", category},
                                                           {"receipt", receipt},
                                                           {"signature", signature}};
    // Widening the float keeps its rounding: 0.99f is held as about 0.9900000095, so comparing
    // revenue with the double 0.99 for equality fails.
    S().recorded.push_back({"purchase", itemId, parameters, double(amount)});
    JsonLines::Append("analytics.jsonl", engine::Json{{"service", "bytebrew"},
                                                      {"event", "purchase"},
                                                      {"params",
                                                       {{"store", store},
                                                        {"currency", currency},
                                                        {"amount", amount},
                                                        {"item_id", itemId},
                                                        {"category", category},
                                                        {"receipt", receipt},
                                                        {"signature", signature}}},
                                                      {"time", JsonLines::Now()}});
}

void ByteBrew::SetAvailable(bool available) {
    S().available = available;
    // Switching the service back on does not restore this flag; InitializeByteBrew has to run
    // again before events are kept.
    if (!available) S().initialized = false;
}
// The reference is to the live list: later events extend it and Reset empties it, so copy it to
// keep a snapshot.
const std::vector<ByteBrew::Record>& ByteBrew::Recorded() {
    return S().recorded;
}
// Availability is left as it was, so a service switched off stays off after a reset.
void ByteBrew::Reset() {
    S().recorded.clear();
    S().initialized = false;
}

}  // namespace sdk
