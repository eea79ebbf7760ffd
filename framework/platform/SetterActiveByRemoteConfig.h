#pragma once
// Shows its object only when the remote flag _key is on. Hidden from creation; decided at once when the remote
// configuration is loaded, else when it loads. An absent or malformed flag keeps the object hidden. Destroyed
// before the configuration loads, it leaves the remote configuration alone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class IRemoteConfig;

class SetterActiveByRemoteConfig : public engine::Component {
    ENGINE_COMPONENT(SetterActiveByRemoteConfig)
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply();
    void Unsubscribe();

    std::string _key;
    IRemoteConfig* _remoteConfig = nullptr;  // a service: it lives for the run
    engine::EventToken _loadedSubscription;
};

}  // namespace game
