#pragma once
// Remembers the bikes that just left a tube, so they are not drawn straight back in: each for its own number of
// seconds, counted down by the tube's frames.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class TubeExitProtection {
public:
    /// Protects `object` for `protectionTime` seconds, replacing its earlier entry; nothing when the time is not
    /// above 0 or there is no object.
    void RegisterExit(engine::GameObject* object, float protectionTime);
    /// The object's entry has time left.
    bool IsProtected(const engine::GameObject* object) const;
    /// Counts every entry down by `deltaTime`, dropping those that run out.
    void Update(float deltaTime);
    void Clear() { _protectedObjects.clear(); }

private:
    // By the object's instance id, so a destroyed bike's entry never matches another object.
    std::vector<std::pair<int64_t, float>> _protectedObjects;
};

}  // namespace game
