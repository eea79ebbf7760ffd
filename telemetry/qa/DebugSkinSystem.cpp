/*
 * Looks up a bike skin in the store that the skin manager returns for bikes, and selects it there.
 */
#include "telemetry/qa/DebugSkinSystem.h"

#include "engine/core/Debug.h"
#include "framework/startup/ServiceLocator.h"
#include "skins/store/ISkinStore.h"
#include "skins/store/SkinManager.h"

namespace game {

FW_REGISTER_COMPONENT(DebugSkinSystem, FW_METHOD(SelectBike))

void DebugSkinSystem::SelectBike(const std::string& id) {
    ISkinStore* bikes = ServiceLocator::GetService<SkinManager>().GetManager(SkinType::Bike);
    // A missing store and an unknown id both end as null, so past the check below `bikes` is known
    // to be set.
    ISkin* skin = bikes ? bikes->GetSkin(id) : nullptr;
    if (!skin) {
        engine::Debug::LogError("No bike skin " + id);
        return;
    }
    bikes->Select(skin);
}

}  // namespace game
