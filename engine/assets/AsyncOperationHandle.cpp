/*
 * Turns a stored exception into text and ends operations when their last handle is released.
 */
#include "engine/assets/AsyncOperationHandle.h"

#include "engine/core/Debug.h"

namespace engine {

std::string AsyncOperationHandle<void>::ErrorMessage() const {
    // Throws on an invalid handle, so the message has to be read before the release.
    std::exception_ptr e = Require().error;
    if (!e) return {};
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown error";
    }
}

void detail::ReleaseOperation(const std::shared_ptr<CatalogOperation>& op, uint32_t version) {
    if (!op || op->version != version || op->released) {
        Debug::LogError("Addressables: attempting to release an invalid operation handle.");
        return;
    }
    if (--op->refCount > 0) return;
    op->released = true;
    // A handle made with version 1 no longer matches version 2, which invalidates every copy at
    // once.
    ++op->version;
    // An operation released before it finished never delivers; its waiters hear of it as a cancellation.
    op->Cancel();
    if (op->releaser) {
        // Taken out of the operation before the call, so it can run only once.
        auto releaser = std::move(op->releaser);
        op->releaser = nullptr;
        releaser(*op);
    }
}

}  // namespace engine
