#pragma once
// Scene objects that look different in world 1 only (a how-to-ride sign, say): on the first frame each override
// sets its target's active state, world position and world rotation as it asks.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonRecord.h"
#include "engine/math/Vector3.h"

namespace game {

class LevelService;

struct ObjectOverride {
    engine::Ref<engine::GameObject> _targetObject;
    bool _overrideActive = false;
    bool _activeState = true;
    bool _overridePosition = false;
    /// World space.
    engine::Vector3 _position;
    bool _overrideRotation = false;
    /// Euler angles in degrees, world space.
    engine::Vector3 _rotation;
};
FW_JSON_RECORD(ObjectOverride, _targetObject, _overrideActive, _activeState, _overridePosition, _position,
               _overrideRotation, _rotation)

class Level1SceneOverrides : public engine::Component {
    ENGINE_COMPONENT(Level1SceneOverrides)

public:
    void Awake() override;
    void Start() override;

private:
    std::vector<ObjectOverride> _overrides;
    LevelService* _levelService = nullptr;  // a service: lives for the whole run
};

}  // namespace game
