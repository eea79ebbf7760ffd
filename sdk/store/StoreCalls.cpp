/*
 * Stamps each store call or callback with the engine's clock, appends it as a JSON line and then
 * keeps it in memory; both kinds go through Add.
 */
#include "sdk/store/StoreCalls.h"

#include <utility>

#include "engine/core/Application.h"
#include "sdk/analytics/JsonLines.h"

namespace sdk {

void StoreCalls::Call(const std::string& name, engine::Json args) {
    Add({"call", name, 0, std::move(args)});
}

void StoreCalls::Callback(const std::string& name, engine::Json args) {
    Add({"callback", name, 0, std::move(args)});
}

std::vector<std::string> StoreCalls::Names() {
    std::vector<std::string> names;
    for (const Record& r : recorded_)
        names.push_back(r.kind + " " + r.name);
    return names;
}

void StoreCalls::Add(Record record) {
    engine::Application* app = engine::Application::Current();
    // Zero also stands for no running application.
    record.clock = app ? app->GetClock().Now() : 0;
    engine::Json line = {
        {"time", JsonLines::Now()}, {"clock", record.clock}, {"kind", record.kind}, {"name", record.name}};
    // Empty details are left out of the line, though the record in memory keeps them.
    if (!record.args.empty()) line["args"] = record.args;
    JsonLines::Append(FILE_NAME, line);
    recorded_.push_back(std::move(record));
}

}  // namespace sdk
