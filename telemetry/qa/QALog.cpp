/*
 * Turns engine log messages into on-screen text in two steps that meet in a locked queue. The
 * listener formats a message and queues it; Update drains the queue into the text buffer and from
 * there fills the label. Awake has to make the queue before OnEnable subscribes, because the
 * listener gets a weak reference to it. The buffer, line count and dirty flag need no lock, since
 * the listener never touches them.
 */
#include "telemetry/qa/QALog.h"

#include "engine/core/MainThreadLog.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"

namespace game {

FW_REGISTER_COMPONENT(QALog, FW_FIELD(logText), FW_FIELD(scroll), FW_FIELD(maxLines))

void QALog::Log(std::string_view msg) {
    engine::Debug::Log(msg);
}

std::string QALog::FormatLine(const engine::DateTime& time, engine::LogType type, std::string_view message) {
    const char* prefix = "[LOG] ";
    // Types not named here, Assert among them, keep the [LOG] tag.
    if (type == engine::LogType::Error || type == engine::LogType::Exception)
        prefix = "[ERR] ";
    else if (type == engine::LogType::Warning)
        prefix = "[WRN] ";
    return engine::Format("{0} {1}{2}", time.ToString("HH:mm:ss"), std::string(prefix), std::string(message));
}

void QALog::Awake() {
    *_queue = std::make_shared<Queue>();
    _sb->reserve(16384);
    // Written before subscribing, so only the engine log has it.
    Log("=== QA Log started ===");
}

void QALog::OnEnable() {
    // A listener id of 0 means not subscribed, so a repeated enable adds no second listener.
    if (*_listener) return;
    std::weak_ptr<Queue> queue = *_queue;
    *_listener = engine::MainThreadLog::AddListener([queue](const engine::LogEntry& entry) {
        auto q = queue.lock();
        // Once the component's queue is gone, a late message is dropped.
        if (!q) return;
        std::string line = FormatLine(engine::DateTime::Now(), entry.type, entry.message);
        std::lock_guard lock(q->mutex);
        q->lines.push_back(std::move(line));
    });
}

void QALog::OnDisable() {
    if (!*_listener) return;
    engine::MainThreadLog::RemoveListener(*_listener);
    *_listener = 0;
}

void QALog::Update() {
    std::deque<std::string> waiting;
    {
        // Swapping keeps the lock short; lines queued during the appending wait for the next
        // Update.
        std::lock_guard lock((*_queue)->mutex);
        waiting.swap((*_queue)->lines);
    }
    for (auto& line : waiting) {
        _sb->append(line);
        _sb->push_back('\n');
        if (++*_lines > maxLines) {
            _sb->assign("[trimmed]\n");
            *_lines = 1;
        }
        *_isDirty = true;
    }
    double now = engine::Time::unscaledTime();
    // Text held back here stays dirty and is shown once the second is over.
    if (!*_isDirty || now < *_nextUiUpdate) return;
    *_nextUiUpdate = now + 1.0;
    if (engine::Text* text = logText.Get()) text->SetText(*_sb);
    // Position 0 is the bottom, where the newest line stands.
    if (engine::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(0.0f);
    *_isDirty = false;
}

}  // namespace game
