/*
 * Start launches a routine that waits one frame and then sets the row out in a single pass, so
 * objects activated during that wait still get a place.
 */
#include "framework/layout/ObjectAligner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

FW_REGISTER_COMPONENT(ObjectAligner, FW_FIELD(objects), FW_FIELD(step), FW_METHOD(AlignObjectsInRow))

void ObjectAligner::Start() {
    StartRoutine(AlignNextFrame());
}

engine::Routine ObjectAligner::AlignNextFrame() {
    co_await engine::NextFrame{};
    AlignObjectsInRow();
}

void ObjectAligner::AlignObjectsInRow() {
    int placed = 0;
    for (const auto& ref : objects) {
        engine::GameObject* go = ref.Get();
        // Skipped before `placed` grows, so an absent entry leaves no gap.
        if (!go || !go->IsActiveInHierarchy()) continue;
        engine::Transform* t = go->GetTransform();
        t->SetLocalPosition({step * float(placed), t->GetLocalPosition().y, 0});
        ++placed;
    }
}

}  // namespace game
