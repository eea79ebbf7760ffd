#include "monetization/ads/AdMobService.h"

#include "engine/core/GameObject.h"

namespace game {

// The first scene places it.
FW_REGISTER_COMPONENT(AdMobService)

void AdMobService::Awake() {
    if (AdMobService* live = _instance.Get(); live && live != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

}  // namespace game
