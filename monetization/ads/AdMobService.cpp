#include "monetization/ads/AdMobService.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "monetization/ads/AdMobConsent.h"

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
    consentController = GetComponent<AdMobConsent>();
}

void AdMobService::Start() {
    AdMobConsent* consent = consentController.Get();
    if (!consent) {
        OnConsentGathered(std::nullopt);
        return;
    }
    engine::Ref<AdMobService> self(this);
    consent->GatherConsent([self](const std::optional<std::string>& error) {
        if (AdMobService* service = self.Get()) service->OnConsentGathered(error);
    });
}

// Consent failing or timing out never keeps the ads off.
void AdMobService::OnConsentGathered(const std::optional<std::string>& error) {
    if (error && !error->empty()) engine::Debug::LogWarning("[UMP] " + *error);
}

}  // namespace game
