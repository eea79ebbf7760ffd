/*
 * Hands engine log entries to registered listeners on the main thread. A single sink, added to the
 * engine log along with the first listener, notifies directly when already on the main thread and
 * otherwise posts a copy of the entry to the main-thread queue. Notify walks a snapshot of the
 * list taken under the mutex, so listener code runs unlocked and may itself add or remove
 * listeners.
 */
#include "engine/core/MainThreadLog.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

struct ListenerState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Sink>> listeners;
    int nextId = 1;
    // 0 while no sink exists, -1 while one caller is adding it, then the id from AddSink.
    int sink = 0;
};

ListenerState& State() {
    static ListenerState state;  // beside the engine log's own sinks
    return state;
}

bool Present(ListenerState& s, int id) {
    std::lock_guard lock(s.mutex);
    return std::any_of(s.listeners.begin(), s.listeners.end(), [id](const auto& p) { return p.first == id; });
}

void Notify(const LogEntry& entry) {
    ListenerState& s = State();
    std::vector<std::pair<int, Debug::Sink>> listeners;
    {
        std::lock_guard lock(s.mutex);
        listeners = s.listeners;
    }
    // A listener may remove another (or itself): the removed one is skipped.
    for (auto& [id, listener] : listeners)
        if (Present(s, id)) listener(entry);
}

}  // namespace

int MainThreadLog::AddListener(Debug::Sink listener) {
    ListenerState& s = State();
    bool addSink = false;
    int id;
    {
        std::lock_guard lock(s.mutex);
        id = s.nextId++;
        s.listeners.emplace_back(id, std::move(listener));
        addSink = s.sink == 0;
        // Claimed under the lock, so a second thread adding a listener meanwhile sees a non-zero
        // value and adds no second sink.
        if (addSink) s.sink = -1;
    }
    if (addSink) {
        int sink = Debug::AddSink([](const LogEntry& entry) {
            if (MainThreadQueue::IsMainThread())
                Notify(entry);
            else
                MainThreadQueue::Post([entry] { Notify(entry); });
        });
        std::lock_guard lock(s.mutex);
        s.sink = sink;
    }
    return id;
}

void MainThreadLog::RemoveListener(int id) {
    ListenerState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
