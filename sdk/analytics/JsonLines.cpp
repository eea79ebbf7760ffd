/*
 * Opens, extends and closes the named file for each record, so no handle stays open between calls.
 * Without a running application nothing is written and the time reads 0.
 */
#include "sdk/analytics/JsonLines.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace sdk {

void JsonLines::Append(const std::string& fileName, const engine::Json& record) {
    engine::Application* app = engine::Application::Current();
    if (!app || app->GetDataDir().empty()) return;
    const auto path = app->GetDataDir() / fileName;
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        engine::Debug::LogWarning("Cannot append to " + path.string());
        return;
    }
    // The newline joins the text first, so the record and its line end go out in one write.
    const std::string line = engine::DumpJson(record) + "\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

double JsonLines::Now() {
    engine::Application* app = engine::Application::Current();
    return app ? app->GetClock().UnixNow() : 0.0;
}

}  // namespace sdk
