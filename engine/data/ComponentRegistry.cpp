/*
 * Keeps the table of registered types and answers lookups by content name or by C++ type. One list
 * owns the records and both maps point at the same heap objects, so growing the list leaves those
 * pointers valid. Both Find overloads run the pending modules first; Add and IsRegistered don't,
 * so registering a type never starts them.
 */
#include "engine/data/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct RegistryState {
    std::vector<std::unique_ptr<SerializedType>> types;
    std::map<std::string, const SerializedType*, std::less<>> byName;
    std::unordered_map<std::type_index, const SerializedType*> byType;
    std::vector<void (*)()> modules;
    bool modulesRun = false;
};

// Function-local, so registrations made during static initialisation of other files find it ready.
RegistryState& State() {
    static RegistryState state;
    return state;
}

void RunModules() {
    RegistryState& s = State();
    if (s.modulesRun) return;
    // Set before the loop, so a module that calls Find doesn't start the run again.
    s.modulesRun = true;
    // A module may add further modules; run until none is left.
    for (size_t i = 0; i < s.modules.size(); ++i)
        s.modules[i]();
}

}  // namespace

bool ComponentRegistry::IsRegistered(std::type_index type) {
    return State().byType.count(type) > 0;
}

void ComponentRegistry::Add(std::unique_ptr<SerializedType> type) {
    RegistryState& s = State();
    const SerializedType* raw = type.get();
    s.byType[type->Type()] = raw;
    // emplace keeps the earlier entry on a name clash, while the newcomer stays reachable by its
    // C++ type through byType.
    auto [it, inserted] = s.byName.emplace(type->Name(), raw);
    if (!inserted)
        Debug::LogError("Two registered types share the name '" + type->Name() +
                        "'; content files reach only the first one.");
    s.types.push_back(std::move(type));
}

void ComponentRegistry::AddModule(void (*linkTypes)()) {
    RegistryState& s = State();
    if (!linkTypes) return;
    s.modules.push_back(linkTypes);
    if (s.modulesRun) linkTypes();
}

const SerializedType* ComponentRegistry::Find(std::string_view name) {
    RunModules();
    auto& byName = State().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const SerializedType* ComponentRegistry::Find(std::type_index type) {
    RunModules();
    auto& byType = State().byType;
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

void ComponentRegistry::RemapClone(std::type_index declaredType, Component& copy, const CloneMap& map) {
    // The object's real type is tried first; a derived class without a record of its own falls
    // back to the declared type's fields.
    const SerializedType* type = Find(std::type_index(typeid(copy)));
    if (!type) type = Find(declaredType);
    if (type) type->Remap(copy, map);
}

}  // namespace engine
