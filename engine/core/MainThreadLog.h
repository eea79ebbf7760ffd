#pragma once
// The engine log's notification on the main thread: listeners see every message (with its type) on the main thread
// only; a message written on another thread reaches them through the main-thread queue, on the next frame.
#include "engine/core/Debug.h"

namespace engine {

class MainThreadLog {
public:
    MainThreadLog() = delete;

    /// Adds a listener; the id stays valid until removed.
    static int AddListener(Debug::Sink listener);
    /// Removes it; a message already on its way is not delivered to it.
    static void RemoveListener(int id);
};

}  // namespace engine
