/*
 * Awake looks up the level service and Start uses it to decide whether the overrides apply, so the
 * current world must be set before Start runs. Entries are applied in list order, and a later
 * entry for the same target wins.
 */
#include "modes/bootstrap/Level1SceneOverrides.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/levels/LevelService.h"

namespace game {

FW_REGISTER_COMPONENT(Level1SceneOverrides, FW_FIELD(_overrides))

void Level1SceneOverrides::Awake() {
    _levelService = &ServiceLocator::GetService<LevelService>();
}

void Level1SceneOverrides::Start() {
    if (_levelService->GetCurrentWorld() != 1) return;
    for (const ObjectOverride& entry : _overrides) {
        engine::GameObject* target = entry._targetObject.Get();
        // An entry whose target is empty is skipped, and the rest still apply.
        if (!target) continue;
        if (entry._overrideActive) target->SetActive(entry._activeState);
        if (entry._overridePosition) target->GetTransform()->SetPosition(entry._position);
        if (entry._overrideRotation) target->GetTransform()->SetRotation(engine::Quaternion::Euler(entry._rotation));
    }
}

}  // namespace game
