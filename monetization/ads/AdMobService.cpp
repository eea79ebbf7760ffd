#include "monetization/ads/AdMobService.h"

#include "engine/core/GameObject.h"

namespace game {

void AdMobService::Awake() {
    if (AdMobService* live = _instance.Get(); live && live != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

}  // namespace game
