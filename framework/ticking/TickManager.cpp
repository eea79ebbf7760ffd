/*
 * Keeps four vectors of receivers, each paired with a map from receiver pointer to vector
 * position. Registering appends an entry or reactivates the one the map finds, and unregistering
 * clears its flag. Update, LateUpdate and FixedUpdate walk their vectors, call the active entries
 * and then compact a vector in which something was switched off. The map must agree with the
 * positions whenever an entry moves. Nothing is locked, so registration belongs on the thread that
 * runs the passes.
 */
#include "framework/ticking/TickManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace game {

namespace {

int CurrentFrame() {
    return static_cast<int>(engine::Time::frameCount());
}

// Casts across from the tick interface to the engine object, if the receiver is one. This needs a
// live receiver, so it is done at registration; the passes then test the stored id and never touch
// a pointer that may dangle.
template <class T>
engine::ObjectId ObjectOf(T* tickable) {
    auto* object = dynamic_cast<engine::Object*>(tickable);
    return object ? object->GetObjectId() : engine::ObjectId{};
}

// An empty id marks a plain receiver, whose lifetime cannot be checked, so it counts as alive.
bool ReceiverAlive(engine::ObjectId object) {
    return !object || engine::IsAlive(object);
}

// Wraps one call at a time, so an exception ends only that receiver's turn, and the pass still
// reaches its remaining entries and the compaction.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    } catch (...) {
        engine::Debug::LogError("Unknown exception in a tick receiver");
    }
}

}  // namespace

template <class T>
void TickManager::Add(TickList<T>& list, T* tickable) {
    if (!tickable) return;
    const int frame = CurrentFrame();
    if (auto it = list.index.find(tickable); it != list.index.end()) {
        Entry<T>& entry = list.entries[it->second];
        // This also holds back an entry that was already active: registering it again in every
        // frame ahead of the pass would keep it from ever ticking.
        entry.RegistrationFrame = frame;
        entry.Active = true;
        entry.Object = ObjectOf(tickable);  // the address may now belong to a new object
        return;
    }
    list.index.emplace(tickable, list.entries.size());
    list.entries.push_back(Entry<T>{tickable, frame, true, ObjectOf(tickable)});
}

template <class T>
void TickManager::Deactivate(TickList<T>& list, T* tickable) {
    if (!tickable) return;
    auto it = list.index.find(tickable);
    if (it == list.index.end() || !list.entries[it->second].Active) return;
    // The entry stays in the vector and the map because a pass may be walking the list right now.
    // Until compaction, registering again finds it and keeps its place.
    list.entries[it->second].Active = false;
    list.dirty = true;
}

void TickManager::Register(ITickable* tickable) {
    Add(_tickables, tickable);
}
void TickManager::RegisterLate(ILateTickable* tickable) {
    Add(_lateTickables, tickable);
}
void TickManager::RegisterFixed(IFixedTickable* tickable) {
    Add(_fixedTickables, tickable);
}
void TickManager::Unregister(ITickable* tickable) {
    Deactivate(_tickables, tickable);
}
void TickManager::UnregisterLate(ILateTickable* tickable) {
    Deactivate(_lateTickables, tickable);
}
void TickManager::UnregisterFixed(IFixedTickable* tickable) {
    Deactivate(_fixedTickables, tickable);
}

void TickManager::RegisterInterval(ITickable* tickable, float interval, bool useUnscaledTime) {
    if (!tickable) return;
    IntervalTickEntry entry{
        tickable, std::max(interval, MIN_INTERVAL), useUnscaledTime, CurrentFrame(), 0.0f, true, ObjectOf(tickable)};
    if (auto it = _intervalTickableIndex.find(tickable); it != _intervalTickableIndex.end()) {
        _intervalTickables[it->second] = entry;
        return;
    }
    _intervalTickableIndex.emplace(tickable, _intervalTickables.size());
    _intervalTickables.push_back(entry);
}

void TickManager::UnregisterInterval(ITickable* tickable) {
    if (!tickable) return;
    auto it = _intervalTickableIndex.find(tickable);
    if (it == _intervalTickableIndex.end() || !_intervalTickables[it->second].Active) return;
    _intervalTickables[it->second].Active = false;
    _intervalTickablesDirty = true;
}

void TickManager::Initialize() {
    onInitialized.Invoke();
}

template <class T, class Call>
void TickManager::RunPass(TickList<T>& list, int frame, Call call) {
    // Entries appended by a receiver are not visited; each entry is read afresh, so an earlier receiver's
    // Unregister is seen. A receiver may grow the list, so nothing is kept across a call.
    const size_t n = list.entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry<T>& entry = list.entries[i];
        if (!entry.Active || entry.RegistrationFrame == frame) continue;
        if (!ReceiverAlive(entry.Object)) {
            entry.Active = false;
            list.dirty = true;
            continue;
        }
        T* tickable = entry.Tickable;
        Guarded([&] { call(tickable); });
    }
}

void TickManager::RunIntervalPass(float deltaTime, int frame) {
    if (_intervalTickables.empty()) return;
    const float unscaled = engine::Time::unscaledDeltaTime();
    const size_t n = _intervalTickables.size();
    for (size_t i = 0; i < n; ++i) {
        IntervalTickEntry& entry = _intervalTickables[i];
        if (entry.RegistrationFrame == frame || !entry.Active) continue;
        if (!ReceiverAlive(entry.Object)) {
            entry.Active = false;
            _intervalTickablesDirty = true;
            continue;
        }
        // With an interval of 0.1 and frames of 0.04, the sum goes 0.04, 0.08, 0.12; the third
        // frame calls with 0.12 and the count restarts at 0, not at 0.02.
        const float elapsed = entry.Elapsed + (entry.UseUnscaledTime ? unscaled : deltaTime);
        if (elapsed < entry.Interval) {
            entry.Elapsed = elapsed;
            continue;
        }
        // Reset before the call: the receiver may register itself again with new values.
        entry.Elapsed = 0;
        ITickable* tickable = entry.Tickable;
        Guarded([&] { tickable->Tick(elapsed); });
    }
}

// Slides the kept entries forward in their order and points the map at the new positions. For A,
// B, C with B inactive, B leaves the map, C moves from 2 to 1 and the size becomes 2. It must not
// run during a pass, which counts on positions staying put.
template <class E, class T>
void TickManager::Compact(std::vector<E>& entries, std::unordered_map<T*, size_t>& index) {
    size_t write = 0;
    for (size_t read = 0; read < entries.size(); ++read) {
        E& entry = entries[read];
        if (entry.Active && ReceiverAlive(entry.Object)) {
            if (read != write) entries[write] = entry;
            index[entry.Tickable] = write;
            ++write;
        } else {
            index.erase(entry.Tickable);
        }
    }
    entries.resize(write);
}

void TickManager::Update() {
    const float deltaTime = engine::Time::deltaTime();
    const int frame = CurrentFrame();
    RunPass(_tickables, frame, [deltaTime](ITickable* t) { t->Tick(deltaTime); });
    RunIntervalPass(deltaTime, frame);
    // Compaction waits until both passes are over, since an interval receiver may also unregister
    // a per-frame one.
    if (_tickables.dirty) {
        Compact(_tickables.entries, _tickables.index);
        _tickables.dirty = false;
    }
    if (_intervalTickablesDirty) {
        Compact(_intervalTickables, _intervalTickableIndex);
        _intervalTickablesDirty = false;
    }
}

void TickManager::LateUpdate() {
    const float deltaTime = engine::Time::deltaTime();
    RunPass(_lateTickables, CurrentFrame(), [deltaTime](ILateTickable* t) { t->LateTick(deltaTime); });
    if (_lateTickables.dirty) {
        Compact(_lateTickables.entries, _lateTickables.index);
        _lateTickables.dirty = false;
    }
}

// Several physics steps can share one frame number, so a receiver registered in the first of them
// sits out the others too.
void TickManager::FixedUpdate() {
    const float fixedDeltaTime = engine::Time::fixedDeltaTime();
    RunPass(_fixedTickables, CurrentFrame(), [fixedDeltaTime](IFixedTickable* t) { t->FixedTick(fixedDeltaTime); });
    if (_fixedTickables.dirty) {
        Compact(_fixedTickables.entries, _fixedTickables.index);
        _fixedTickables.dirty = false;
    }
}

}  // namespace game
