#pragma once
// Multicast event in the style of the game's C# events.
//
// Handlers run in subscription order over a snapshot taken when the raise starts, so a handler may add or remove
// handlers (itself included) while the event is raised. A handler bound to an owner (a component subscribing
// itself, or the Lifetime of an owner that is not an engine object) is skipped and dropped once that owner is gone.
// A throwing handler is logged and the next one runs. A handler may destroy the object that holds the event: the
// raise touches nothing of the event after its handlers have run.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Object.h"

namespace engine {

/// Identity of a subscription, returned by Add and accepted by Remove.
struct EventToken {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const EventToken&, const EventToken&) = default;
};

namespace detail {
/// Identity of an object + member function pair, so `Remove(this, &T::OnX)` finds what `Add(this, &T::OnX)` added.
struct MemberKey {
    const void* object = nullptr;
    unsigned char bytes[2 * sizeof(void*)] = {};
    template <class M>
    static MemberKey Of(const void* object, M member) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MemberKey k;
        k.object = object;
        std::memcpy(k.bytes, &member, sizeof(M));
        return k;
    }
    friend bool operator==(const MemberKey& a, const MemberKey& b) {
        return a.object == b.object && std::memcmp(a.bytes, b.bytes, sizeof(bytes)) == 0;
    }
};
uint64_t NextEventToken();
}  // namespace detail

template <class... Args>
class Event {
    struct Entry;
    using List = std::vector<Entry>;

public:
    using Handler = std::function<void(Args...)>;

    /// The handlers subscribed when it was taken, raisable without the event: a caller whose earlier work may
    /// destroy the event's holder takes one first.
    class Snapshot {
    public:
        void Invoke(Args... args) const { Raise(list_, args...); }

    private:
        friend class Event;
        std::shared_ptr<const List> list_;
    };

    Event() = default;
    /// Copies of an object do not inherit its subscribers.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    ///@name Subscribing
    /// Adds a free handler; remove it with the returned token.
    EventToken Add(Handler handler) { return Push(std::move(handler), {}, {}); }
    /// Adds a handler that is skipped and dropped once `owner` is destroyed.
    EventToken Add(const Object* owner, Handler handler) { return Push(std::move(handler), OwnerRef(owner), {}); }
    /// Adds a handler that is skipped and dropped once `owner` has ended.
    EventToken Add(const Lifetime& owner, Handler handler) { return Push(std::move(handler), OwnerRef(owner), {}); }
    /// Adds a member function; an engine object subscriber is bound to its lifetime.
    template <class C, class R, class... P>
    EventToken Add(C* object, R (C::*member)(P...)) {
        OwnerRef owner;
        if constexpr (std::is_base_of_v<Object, C>) owner = OwnerRef(object);
        return Push([object, member](Args... args) { (object->*member)(std::forward<Args>(args)...); }, owner,
                    detail::MemberKey::Of(object, member));
    }
    /// Adds a member function of an owner that is not an engine object, bound to its Lifetime.
    template <class C, class R, class... P>
    EventToken Add(const Lifetime& owner, C* object, R (C::*member)(P...)) {
        return Push([object, member](Args... args) { (object->*member)(std::forward<Args>(args)...); }, OwnerRef(owner),
                    detail::MemberKey::Of(object, member));
    }
    /// Removes the subscription with this token.
    void Remove(EventToken token) {
        RemoveIf([&](const Entry& e) { return e.token == token; });
    }
    /// Removes the latest subscription of this object and member, as C# does.
    template <class C, class R, class... P>
    void Remove(C* object, R (C::*member)(P...)) {
        auto key = detail::MemberKey::Of(object, member);
        RemoveIf([&](const Entry& e) { return e.hasKey && e.key == key; });
    }
    /// Removes every subscription.
    void Clear() { entries_.reset(); }

    ///@name Raising
    /// Calls every handler subscribed when the raise starts; does nothing without handlers.
    void Invoke(Args... args) const {
        if (!entries_ || entries_->empty()) return;
        // Dead subscriptions go before the raise: afterwards the event itself may be gone with its holder.
        const_cast<Event*>(this)->PruneDead();
        Raise(entries_, args...);  // shared: edits during the raise copy the list
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }
    /// The handlers subscribed now, for a raise after work that may destroy this event.
    Snapshot Snap() const {
        const_cast<Event*>(this)->PruneDead();
        Snapshot snapshot;
        snapshot.list_ = entries_;
        return snapshot;
    }

    /// Number of handlers whose owner (if any) is alive.
    size_t Count() const {
        size_t n = 0;
        if (entries_)
            for (const Entry& e : *entries_)
                n += e.owner.IsAlive() ? 1 : 0;
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }

private:
    static void Raise(std::shared_ptr<const List> snapshot, Args... args) {
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (!e.owner.IsAlive()) continue;
            try {
                e.handler(args...);
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            } catch (...) {
                Debug::LogError("Unknown exception in an event handler");
            }
        }
    }

    struct Entry {
        Handler handler;
        OwnerRef owner;
        EventToken token;
        detail::MemberKey key;
        bool hasKey = false;
    };
    EventToken Push(Handler handler, OwnerRef owner, std::optional<detail::MemberKey> key) {
        PruneDead();  // subscriptions of owners gone since the last raise do not pile up
        EventToken token{detail::NextEventToken()};
        Writable().push_back(
            Entry{std::move(handler), owner, token, key.value_or(detail::MemberKey{}), key.has_value()});
        return token;
    }
    List& Writable() {
        if (!entries_)
            entries_ = std::make_shared<List>();
        else if (entries_.use_count() > 1)
            entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }
    void PruneDead() {
        if (!entries_) return;
        bool anyDead = false;
        for (const Entry& e : *entries_)
            anyDead = anyDead || !e.owner.IsAlive();
        if (anyDead) RemoveIf([](const Entry& e) { return !e.owner.IsAlive(); }, true);
    }
    template <class Pred>
    void RemoveIf(Pred pred, bool all = false) {
        if (!entries_) return;
        List& list = Writable();
        if (all) {
            std::erase_if(list, pred);
            return;
        }
        // C# removes the last matching subscription.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (pred(*it)) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    std::shared_ptr<List> entries_;
};

}  // namespace engine
