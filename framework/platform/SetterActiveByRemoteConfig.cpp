#include "framework/platform/SetterActiveByRemoteConfig.h"

#include "engine/core/Debug.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"

namespace game {

FW_REGISTER_COMPONENT(SetterActiveByRemoteConfig, FW_FIELD(_key))

void SetterActiveByRemoteConfig::Awake() {
    _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    GetGameObject()->SetActive(false);
    if (_remoteConfig->IsLoaded()) {
        Apply();
        return;
    }
    // OnDestroy takes the subscription back; the handler checks its Ref all the same, so a late notification can
    // never reach a destroyed object.
    const engine::Ref<SetterActiveByRemoteConfig> self(this);
    _loadedSubscription = _remoteConfig->Loaded.Add([self] {
        if (SetterActiveByRemoteConfig* setter = self.Get()) {
            setter->Unsubscribe();
            setter->Apply();
        }
    });
}

void SetterActiveByRemoteConfig::OnDestroy() {
    Unsubscribe();
}

void SetterActiveByRemoteConfig::Apply() {
    bool on = false;
    try {
        on = _remoteConfig->GetBool(_key);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
    }
    GetGameObject()->SetActive(on);
}

void SetterActiveByRemoteConfig::Unsubscribe() {
    if (!_loadedSubscription) return;
    // Only while the service we subscribed to is still the registered one.
    if (ServiceLocator::HasService<IRemoteConfig>() && &ServiceLocator::GetService<IRemoteConfig>() == _remoteConfig)
        _remoteConfig->Loaded.Remove(_loadedSubscription);
    _loadedSubscription = {};
}

}  // namespace game
