/*
 * Keeps the slot table that gives each object its identity and may own its memory. Constructors
 * register a slot and the destructor releases it, raising the generation so that older ids stop
 * resolving. Destruction requests go through Destroy or DestroyImmediate to the virtual
 * DestroyNow, and from there to ObjectStore::Free, which deletes what the store owns.
 */
#include "engine/core/Object.h"

#include "engine/core/Application.h"

namespace engine {

// The slot table, its free list and the live count live and die together: objects still owned at process exit
// (assets nobody released) are freed while the tables they unregister from still exist.
struct ObjectStore::Tables {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty so a zero ObjectId never resolves
    std::vector<uint32_t> free;
    size_t live = 0;
    ~Tables() {
        // Runs from the newest slot down to 1: with three slots it visits 2, then 1. Each pointer
        // leaves its slot before the delete, because the destructor comes back to that slot
        // through Unregister.
        for (size_t i = slots.size(); i-- > 1;) {
            auto owned = std::move(slots[i].owned);
            owned.reset();
        }
    }
};

ObjectStore::Tables& ObjectStore::GetTables() {
    static Tables tables;
    return tables;
}

std::vector<ObjectStore::Slot>& ObjectStore::Slots() { return GetTables().slots; }

ObjectId ObjectStore::Register(Object* object) {
    auto& slots = Slots();
    auto& free = GetTables().free;
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++GetTables().live;
    // A reused slot keeps its raised generation. If slot 5 was released at generation 1, the next
    // object gets {5, 2}, and an old {5, 1} resolves to null.
    return ObjectId{index, slots[index].generation};
}

void ObjectStore::Unregister(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& s = slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    GetTables().free.push_back(id.index);
    --GetTables().live;
}

void ObjectStore::Adopt(std::unique_ptr<Object> object) {
    // Read before the move below empties the pointer. The slot already exists, since the
    // constructor registered it.
    ObjectId id = object->GetObjectId();
    Slots()[id.index].owned = std::move(object);
}

void ObjectStore::Free(Object* object) {
    if (!object) return;
    ObjectId id = object->GetObjectId();
    auto& slots = Slots();
    if (id.index < slots.size() && slots[id.index].generation == id.generation && slots[id.index].owned) {
        // Emptying the slot first makes a nested Free of the same object find nothing to delete.
        auto owned = std::move(slots[id.index].owned);
        owned.reset();  // the destructor unregisters the slot
    }
}

size_t ObjectStore::LiveCount() { return GetTables().live; }

Object::Object() : id_(ObjectStore::Register(this)) {}
Object::Object(std::string name) : name_(std::move(name)), id_(ObjectStore::Register(this)) {}
Object::Object(const Object& other) : name_(other.name_), id_(ObjectStore::Register(this)) {}
Object::~Object() {
    ObjectStore::Unregister(id_);
}

void Object::DestroyNow() {
    // For an object the store owns, this deletes `this`; nothing may touch the object afterwards.
    ObjectStore::Free(this);
}

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    Application* app = Application::Current();
    // Without an application there is no end of frame to wait for, so the delay is ignored.
    if (!app) {
        DestroyImmediate(object);
        return;
    }
    app->ScheduleDestroy(*object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !ObjectStore::Resolve(object->GetObjectId()) || object->destroying_) return;
    object->destroyRequested_ = true;
    // Set before DestroyNow, so that a destroy request made from inside the destruction returns at
    // the check above.
    object->destroying_ = true;
    object->DestroyNow();
}

}  // namespace engine
