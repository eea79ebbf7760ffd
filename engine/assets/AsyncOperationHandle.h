#pragma once
// Handles on asset-catalogue operations (loads, instantiations, location lists, the catalogue's start).
//
// An operation completes on the main thread: on a later frame, or inside the call that starts it when what it
// needs is already loaded. A handle is valid until it is released (Addressables::Release); every copy of a handle
// names the same operation, and one release ends it for all copies. While valid it reports its status, result,
// error and progress; Task() gives a Task that completes with the result, WaitForCompletion finishes the work
// inside the call. Completed callbacks run when the operation completes, or on the next frame when it already has.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

/// Where an operation stands: not finished (None), or finished with a result or an error.
enum class AsyncOperationStatus { None, Succeeded, Failed };

template <class T = void>
class AsyncOperationHandle;

namespace detail {

/// How a handle keeps its result: engine objects as weak references, so a result unloaded meanwhile reads null.
template <class T>
struct HandleValue {
    using Stored = T;
    static Stored Store(const T& value) { return value; }
    static T Load(const Stored& stored) { return stored; }
};
template <class U>
requires std::is_base_of_v<Object, U>
struct HandleValue<U*> {
    using Stored = Ref<U>;
    static Stored Store(U* value) { return Ref<U>(value); }
    static U* Load(const Stored& stored) { return stored.Get(); }
};
template <class U>
requires std::is_base_of_v<Object, U>
struct HandleValue<std::vector<U*>> {
    using Stored = std::vector<Ref<U>>;
    static Stored Store(const std::vector<U*>& value) { return Stored(value.begin(), value.end()); }
    static std::vector<U*> Load(const Stored& stored) {
        std::vector<U*> out;
        out.reserve(stored.size());
        for (const auto& r : stored)
            out.push_back(r.Get());
        return out;
    }
};

/// One operation, shared by its handles. The catalogue sets `runner` (does the work now) and `releaser` (gives
/// back what the operation holds).
class CatalogOperation : public std::enable_shared_from_this<CatalogOperation> {
public:
    virtual ~CatalogOperation() = default;

    uint32_t version = 1;   ///< handles of an older version are invalid
    int refCount = 1;       ///< handles that have not been released
    bool done = false;      ///< finished (or cancelled by its release)
    bool released = false;  ///< the last handle was released
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::exception_ptr error;
    std::string debugName;
    std::function<void(CatalogOperation&)> runner;
    std::function<void(CatalogOperation&)> releaser;
    std::vector<std::string> heldEntries;    ///< catalogue entries this operation counts
    std::vector<Ref<Object>> heldInstances;  ///< instances it made (destroyed on release)

    /// The result as one engine object (null for other results).
    virtual Object* ResultObject() const { return nullptr; }
    /// Ends the operation with `error`.
    virtual void Fail(std::exception_ptr error) = 0;
    /// Ends a released, unfinished operation: its task is cancelled, its callbacks dropped.
    virtual void Cancel() = 0;
    /// Finishes the work inside the call (WaitForCompletion).
    void RunNow() {
        if (!done && runner) runner(*this);
    }
};

template <class T>
class TypedOperation final : public CatalogOperation {
public:
    using Callback = std::function<void(const AsyncOperationHandle<T>&)>;

    typename HandleValue<T>::Stored value{};
    TaskCompletionSource<T> source;
    std::vector<Callback> callbacks;

    Object* ResultObject() const override {
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_pointer_t<T>>)
            return value.Get();
        else
            return nullptr;
    }
    /// Ends the operation with `result`.
    void Succeed(const T& result) {
        if (done) return;
        value = HandleValue<T>::Store(result);
        status = AsyncOperationStatus::Succeeded;
        Finish();
        source.TrySetResult(result);
        RunCallbacks();
    }
    void Fail(std::exception_ptr e) override {
        if (done) return;
        error = e;
        status = AsyncOperationStatus::Failed;
        Finish();
        source.TrySetException(e);
        RunCallbacks();
    }
    void Cancel() override {
        if (done) return;
        Finish();
        callbacks.clear();
        source.TrySetCanceled();
    }

private:
    void Finish() {
        done = true;
        runner = nullptr;
    }
    void RunCallbacks();
};

/// Drops one handle's share of an operation; the last one gives back what it holds.
void ReleaseOperation(const std::shared_ptr<CatalogOperation>& op, uint32_t version);

}  // namespace detail

/// A handle on an operation of any result type.
template <>
class AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;
    AsyncOperationHandle(std::shared_ptr<detail::CatalogOperation> op, uint32_t version)
        : op_(std::move(op)), version_(version) {}

    ///@name State (throws InvalidOperationError on an invalid handle, except IsValid)
    /// True until the operation is released.
    bool IsValid() const { return op_ && op_->version == version_ && !op_->released; }
    bool IsDone() const { return Require().done; }
    AsyncOperationStatus Status() const { return Require().status; }
    /// 0 until the operation is done, then 1.
    float PercentComplete() const { return Require().done ? 1.0f : 0.0f; }
    /// The error of a failed operation (null otherwise).
    std::exception_ptr OperationException() const { return Require().error; }
    /// The error's message, empty when there is none.
    std::string ErrorMessage() const;
    const std::string& DebugName() const { return Require().debugName; }
    /// The result when it is one engine object (a loaded asset or an instance), else null.
    Object* Result() const { return Require().ResultObject(); }
    /// Finishes the operation inside the call.
    void WaitForCompletion() const { Require().RunNow(); }

    ///@name Typed access
    /// The same operation with its result type; an invalid handle when the type is not the operation's.
    template <class T>
    AsyncOperationHandle<T> Convert() const;

    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) {
        return a.op_ == b.op_ && a.version_ == b.version_;
    }

    /// Internal: the operation.
    const std::shared_ptr<detail::CatalogOperation>& Operation() const { return op_; }
    uint32_t Version() const { return version_; }

protected:
    detail::CatalogOperation& Require() const {
        if (!IsValid()) throw InvalidOperationError("Attempting to use an invalid operation handle.");
        return *op_;
    }

    std::shared_ptr<detail::CatalogOperation> op_;
    uint32_t version_ = 0;
};

/// A handle on an operation whose result is a T (an asset pointer, a list of them, locations ...).
template <class T>
class AsyncOperationHandle : public AsyncOperationHandle<void> {
public:
    AsyncOperationHandle() = default;
    AsyncOperationHandle(std::shared_ptr<detail::TypedOperation<T>> op, uint32_t version)
        : AsyncOperationHandle<void>(std::move(op), version) {}

    /// The result (a default value until the operation succeeded; null once an asset result was unloaded).
    T Result() const { return detail::HandleValue<T>::Load(Typed().value); }
    /// A task that completes with the result, or fails with the operation's error.
    ::engine::Task<T> Task() const { return Typed().source.GetTask(); }
    /// Finishes the operation inside the call and returns the result.
    T WaitForCompletion() const {
        Require().RunNow();
        return Result();
    }
    /// Calls `callback` when the operation completes (on the next frame when it already has).
    void Completed(std::function<void(const AsyncOperationHandle<T>&)> callback) const {
        auto& op = Typed();
        if (!op.done) {
            op.callbacks.push_back(std::move(callback));
            return;
        }
        MainThreadQueue::Post([handle = *this, callback = std::move(callback)] {
            if (handle.IsValid()) callback(handle);
        });
    }

private:
    detail::TypedOperation<T>& Typed() const { return static_cast<detail::TypedOperation<T>&>(Require()); }
};

template <class T>
AsyncOperationHandle<T> AsyncOperationHandle<void>::Convert() const {
    auto typed = std::dynamic_pointer_cast<detail::TypedOperation<T>>(op_);
    if (!typed) return {};
    return AsyncOperationHandle<T>(std::move(typed), version_);
}

template <class T>
void detail::TypedOperation<T>::RunCallbacks() {
    auto list = std::move(callbacks);
    callbacks.clear();
    if (list.empty()) return;
    AsyncOperationHandle<T> handle(std::static_pointer_cast<TypedOperation<T>>(shared_from_this()), version);
    for (auto& cb : list) {
        if (!handle.IsValid()) break;
        try {
            cb(handle);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

}  // namespace engine
