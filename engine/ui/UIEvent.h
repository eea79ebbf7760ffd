#pragma once
// The events of the UI controls (a button's click, a slider's value): content can wire them to components'
// methods like any scene event, and code subscribes with Add and Remove as to an engine Event (or with
// AddListener and RemoveListener). Wired calls run first, then the listeners added in code.
#include <functional>
#include <utility>

#include "engine/data/SceneEvent.h"

namespace engine {

template <class... Args>
class UIEvent : public SceneEvent<Args...> {
public:
    /// A listener.
    using Handler = std::function<void(Args...)>;

    ///@name Subscribing (as engine::Event)
    /// Adds a free handler; remove it with the returned token.
    EventToken Add(Handler handler) { return this->AddListener(std::move(handler)); }
    /// Adds a handler skipped and dropped once `owner` is destroyed.
    EventToken Add(const Object* owner, Handler handler) { return this->AddListener(owner, std::move(handler)); }
    /// Adds a handler skipped and dropped once `owner` has ended.
    EventToken Add(const Lifetime& owner, Handler handler) { return this->AddListener(owner, std::move(handler)); }
    /// Adds a member function; an engine object subscriber is bound to its lifetime.
    template <class C, class R, class... P>
    EventToken Add(C* object, R (C::*member)(P...)) {
        return this->AddListener(object, member);
    }
    /// Removes the listener added with `token`, or the latest one of `object` and `member`.
    void Remove(EventToken token) { this->RemoveListener(token); }
    template <class C, class R, class... P>
    void Remove(C* object, R (C::*member)(P...)) {
        this->RemoveListener(object, member);
    }
};

}  // namespace engine
