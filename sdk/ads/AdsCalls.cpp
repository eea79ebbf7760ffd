#include "sdk/ads/AdsCalls.h"

#include <utility>

#include "engine/core/Application.h"
#include "sdk/analytics/JsonLines.h"

namespace sdk {

void AdsCalls::Call(const std::string& name, const std::string& format, const std::string& unit, engine::Json args) {
    Add({"call", name, format, unit, 0, std::move(args)});
}

void AdsCalls::Callback(const std::string& name, const std::string& format, const std::string& unit,
                        engine::Json args) {
    Add({"callback", name, format, unit, 0, std::move(args)});
}

std::vector<double> AdsCalls::TimesOf(const std::string& name, const std::string& format) {
    std::vector<double> times;
    for (const Record& r : recorded_)
        if (r.name == name && r.format == format) times.push_back(r.clock);
    return times;
}

void AdsCalls::Add(Record record) {
    engine::Application* app = engine::Application::Current();
    // Without a running application the clock reads 0.
    record.clock = app ? app->GetClock().Now() : 0;
    engine::Json line = {
        {"time", JsonLines::Now()}, {"clock", record.clock}, {"kind", record.kind}, {"name", record.name}};
    if (!record.format.empty()) line["format"] = record.format;
    if (!record.unit.empty()) line["unit"] = record.unit;
    if (!record.args.empty()) line["args"] = record.args;
    JsonLines::Append(FILE_NAME, line);
    // Moved last, because the JSON line above is still built from its fields.
    recorded_.push_back(std::move(record));
}

}  // namespace sdk
