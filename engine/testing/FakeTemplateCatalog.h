#pragma once
// For tests: a template catalogue whose loads stay pending until the test completes, fails or answers them empty,
// one by one, and that records what was released.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateCatalog.h"
#include "engine/core/GameObject.h"

namespace engine::testing {

class FakeTemplateCatalog : public ITemplateCatalog {
public:
    /// One load started through the catalogue, in start order.
    struct Load {
        std::string guid;
        std::shared_ptr<detail::TypedOperation<GameObject*>> operation;
        bool released = false;
    };

    AsyncOperationHandle<GameObject*> LoadTemplateAsync(const AssetReference& reference) override {
        auto op = std::make_shared<detail::TypedOperation<GameObject*>>();
        op->debugName = "FakeTemplateCatalog(" + reference.AssetGUID() + ")";
        loads_.push_back(Load{reference.AssetGUID(), op});
        return AsyncOperationHandle<GameObject*>(op, op->version);
    }
    void Release(const AsyncOperationHandle<GameObject*>& handle) override {
        for (Load& load : loads_)
            if (load.operation == handle.Operation()) load.released = true;
        detail::ReleaseOperation(handle.Operation(), handle.Version());
    }

    ///@name Driving the loads (each acts on the oldest unfinished load of `guid`)
    /// Finishes it with `result`.
    void Complete(const std::string& guid, GameObject* result) { Pending(guid).operation->Succeed(result); }
    /// Finishes it with `error`.
    void Fail(const std::string& guid, std::exception_ptr error) { Pending(guid).operation->Fail(error); }
    /// Finishes it successfully with no object.
    void AnswerEmpty(const std::string& guid) { Pending(guid).operation->Succeed(nullptr); }

    ///@name What happened
    const std::vector<Load>& Loads() const { return loads_; }
    /// The GUIDs of the loads started so far, in order.
    std::vector<std::string> Started() const {
        std::vector<std::string> guids;
        for (const Load& load : loads_)
            guids.push_back(load.guid);
        return guids;
    }
    /// Loads started and not finished (released ones included until they finish).
    int Running() const {
        int n = 0;
        for (const Load& load : loads_)
            if (!load.operation->done) ++n;
        return n;
    }
    /// Loads of `guid` started so far.
    int StartedCount(const std::string& guid) const {
        int n = 0;
        for (const Load& load : loads_)
            if (load.guid == guid) ++n;
        return n;
    }
    /// True when every load of `guid` was released (and there was one).
    bool Released(const std::string& guid) const {
        bool any = false;
        for (const Load& load : loads_)
            if (load.guid == guid) {
                if (!load.released) return false;
                any = true;
            }
        return any;
    }

private:
    Load& Pending(const std::string& guid) {
        for (Load& load : loads_)
            if (load.guid == guid && !load.operation->done) return load;
        throw InvalidOperationError("No pending template load of " + guid + ".");
    }

    std::vector<Load> loads_;
};

}  // namespace engine::testing
