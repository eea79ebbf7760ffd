#pragma once
// An on-screen copy of the engine log for testers: each message as "HH:mm:ss [TAG] text", at most maxLines lines
// (one more empties the view to "[trimmed]"), the label refreshed at most once per unscaled second.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class QALog : public engine::Component {
    ENGINE_COMPONENT(QALog)

public:
    /// Writes `msg` to the engine log at information level (the on-screen logs show it from there).
    static void Log(std::string_view msg);
    /// The line shown for one message: "{HH:mm:ss} {[ERR] |[WRN] |[LOG] }{message}".
    static std::string FormatLine(const engine::DateTime& time, engine::LogType type, std::string_view message);

    /// The text the label gets on its next refresh.
    const std::string& Buffer() const { return *_sb; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Queue {
        std::mutex mutex;
        std::deque<std::string> lines;
    };

    engine::Ref<engine::Text> logText;
    engine::Ref<engine::ScrollRect> scroll;
    int maxLines = 500;

    RuntimeOnly<std::shared_ptr<Queue>> _queue;
    RuntimeOnly<std::string> _sb;
    RuntimeOnly<int> _lines{0};
    RuntimeOnly<bool> _isDirty{false};
    RuntimeOnly<double> _nextUiUpdate{0.0};
    RuntimeOnly<int> _listener{0};
};

}  // namespace game
