/*
 * Keeps entries in a vector of slots that never shrinks; _index maps a type to its slot and
 * _freeSlots lists the emptied ones. Adding, removing and finding go through _index, while
 * GetAllServices walks the slots, so their order is what callers see. A destroyed engine object is
 * skipped by both lookups, though its entry stays until it is removed.
 */
#include "framework/startup/ServiceLocator.h"

namespace game {

namespace {
const std::string& LocatorName() {
    static const std::string name(engine::TypeName<ServiceLocator>());
    return name;
}
}  // namespace

void ServiceLocator::Initialize() {
    // The new locator is in place before the old one is deleted, so destructors of old services
    // already see the new one.
    _current = std::make_unique<ServiceLocator>();
}

void ServiceLocator::Add(std::type_index key, std::string_view name, IGameService* service, void* typed,
                         std::unique_ptr<IGameService> owned, engine::ObjectId object) {
    if (_index.count(key)) {
        engine::Debug::LogError("Attempted to register service of type " + std::string(name) +
                                " which is already registered with the " + LocatorName() + ".");
        return;  // `owned` goes away here; the first service stays
    }
    Entry entry{key, service, typed, std::move(owned), object};
    // If slots 0 and 2 were freed in that order, the next service takes 2, the one after it 0, and
    // then the vector grows.
    size_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        services[slot].emplace(std::move(entry));
    } else {
        slot = services.size();
        services.emplace_back(std::move(entry));
    }
    _index.emplace(key, slot);
}

void ServiceLocator::Remove(std::type_index key, std::string_view name) {
    auto it = _index.find(key);
    if (it == _index.end()) {
        engine::Debug::LogError("Attempted to unregister service of type " + std::string(name) +
                                " which is not registered with the " + LocatorName() + ".");
        return;
    }
    const size_t slot = it->second;
    _index.erase(it);
    // Moving out leaves the optional still engaged, so the slot needs the reset below to count as
    // empty.
    auto removed = std::move(services[slot]);
    services[slot].reset();
    _freeSlots.push_back(slot);
    // `removed` (and an owned service) goes away last, after the locator is consistent again.
}

void* ServiceLocator::Find(std::type_index key) {
    if (!_current) return nullptr;
    auto it = _current->_index.find(key);
    if (it == _current->_index.end()) return nullptr;
    const Entry& entry = *_current->services[it->second];
    return entry.IsAlive() ? entry.typed : nullptr;
}

std::vector<IGameService*> ServiceLocator::GetAllServices() const {
    std::vector<IGameService*> all;
    all.reserve(_index.size());
    for (const auto& entry : services)
        if (entry && entry->IsAlive()) all.push_back(entry->service);
    return all;
}

}  // namespace game
