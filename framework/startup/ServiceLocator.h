#pragma once
// The one process-wide container of long-lived services, keyed by the type each was registered under.
//
// The key is always the type argument given to Register (an interface such as IMoneyBank, or the concrete class),
// never the object's run-time class, so an object is found only under the type it was registered with. The
// locator owns what it is given by unique_ptr; a scene component (the tick scheduler) is registered by reference
// and, once destroyed, reads as absent. Services live until the locator is replaced or the process ends, so
// callers may keep plain references to them.
//
// Order follows the dictionary the game was written against: entries come back in insertion order as long as
// nothing is removed; a registration after a removal takes the most recently freed place.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "framework/startup/IGameService.h"

namespace game {

class ServiceLocator {
public:
    ///@name The locator in use
    /// Creates a new, empty locator and makes it Current; the previous one and its services are dropped.
    static void Initialize();
    /// The locator in use, or null before the first Initialize.
    static ServiceLocator* Current() { return _current.get(); }

    ///@name Registration
    /// Adds `service` under T and takes ownership; a second registration of T logs an error and keeps the first.
    template <class T, class U>
    requires std::derived_from<U, T> && std::derived_from<U, IGameService>
    void Register(std::unique_ptr<U> service) {
        if (!service) throw engine::ArgumentNullError("service");
        U* raw = service.get();
        Add(typeid(T), engine::TypeName<T>(), static_cast<IGameService*>(raw), static_cast<void*>(static_cast<T*>(raw)),
            std::move(service), ObjectIdOf(raw));
    }
    /// Adds a service that the locator does not own (a scene component); same rules as the owning form.
    template <class T, class U>
    requires std::derived_from<U, T> && std::derived_from<U, IGameService>
    void Register(U& service) {
        Add(typeid(T), engine::TypeName<T>(), static_cast<IGameService*>(&service),
            static_cast<void*>(static_cast<T*>(&service)), nullptr, ObjectIdOf(&service));
    }
    /// Removes (and drops) the service under T; logs an error when T is not registered.
    template <class T>
    void Unregister() {
        Remove(typeid(T), engine::TypeName<T>());
    }

    ///@name Lookup
    /// The service under T. When T is not registered: logs an error, then throws InvalidOperationError.
    template <class T>
    static T& GetService() {
        if (void* typed = Find(typeid(T))) return *static_cast<T*>(typed);
        engine::Debug::LogError(std::string(engine::TypeName<T>()) + " not registered with " +
                                std::string(engine::TypeName<ServiceLocator>()));
        throw engine::InvalidOperationError("Operation is not valid due to the current state of the object.");
    }
    /// True when a service is registered under T.
    template <class T>
    static bool HasService() {
        return Find(typeid(T)) != nullptr;
    }
    /// A new array of every registered service, in registration order (see the class comment).
    std::vector<IGameService*> GetAllServices() const;

private:
    struct Entry {
        std::type_index key;
        IGameService* service;
        void* typed;  // the service as the registered type T
        std::unique_ptr<IGameService> owned;
        engine::ObjectId object;  // set when the service is an engine object (only alive while it lives)
        bool IsAlive() const { return !object || engine::IsAlive(object); }
    };

    template <class U>
    static engine::ObjectId ObjectIdOf(U* service) {
        if constexpr (std::derived_from<U, engine::Object>)
            return service->GetObjectId();
        else
            return {};
    }
    void Add(std::type_index key, std::string_view name, IGameService* service, void* typed,
             std::unique_ptr<IGameService> owned, engine::ObjectId object);
    void Remove(std::type_index key, std::string_view name);
    static void* Find(std::type_index key);

    static inline std::unique_ptr<ServiceLocator> _current;
    std::vector<std::optional<Entry>> services;
    std::unordered_map<std::type_index, size_t> _index;
    std::vector<size_t> _freeSlots;  // most recently freed last
};

}  // namespace game
