#pragma once
// A member that belongs to one live component: a running tween or routine, a material the component made, a cache
// of its last work. A copy of the component (Instantiate) starts with the member's initial value, as it starts
// without any other unsaved state, so the copy never pauses, kills or destroys what its original still uses.
#include <utility>

namespace game {

template <class T>
class RuntimeOnly {
public:
    RuntimeOnly() = default;
    /// Starts at `initial`, as every copy will.
    RuntimeOnly(T initial) : initial_(initial), value_(std::move(initial)) {}
    RuntimeOnly(const RuntimeOnly& other) : initial_(other.initial_), value_(other.initial_) {}
    RuntimeOnly& operator=(const RuntimeOnly&) { return *this; }
    /// Takes a new value.
    RuntimeOnly& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    ///@name The value
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T initial_{};
    T value_{};
};

}  // namespace game
