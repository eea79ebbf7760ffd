/*
 * Writes each call to the file and then keeps it in memory, where Names can filter it by service.
 */
#include "sdk/attribution/AttributionCalls.h"

#include "sdk/analytics/JsonLines.h"

namespace sdk {

void AttributionCalls::Record(const std::string& service, const std::string& call, engine::Json args) {
    // Anything but an object, null included, is replaced by an empty one and its value dropped.
    if (!args.is_object()) args = engine::Json::object();
    JsonLines::Append(FILE_NAME,
                      engine::Json{{"service", service}, {"call", call}, {"args", args}, {"time", JsonLines::Now()}});
    // The arguments are moved only after the file line has copied them; moving them earlier would
    // leave that line without them.
    recorded_.push_back({service, call, std::move(args)});
}

std::vector<std::string> AttributionCalls::Names(const std::string& service) {
    std::vector<std::string> names;
    for (const Call& c : recorded_)
        if (c.service == service) names.push_back(c.call);
    return names;
}

}  // namespace sdk
