/*
 * Forwards actions to the engine's main-thread queue; Init sets a flag that Post never reads.
 */
#include "framework/threading/UThread.h"

#include "engine/core/MainThreadQueue.h"

namespace game {

void UThread::Init() {
    ctx = true;
}

void UThread::Post(std::function<void()> action) {
    if (!action) return;
    engine::MainThreadQueue::Post(std::move(action));
}

}  // namespace game
