#pragma once
// A ready mark for rewarded offers: the loading image shows until a rewarded ad is ready, then the ad icon.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "framework/uianim/RuntimeOnly.h"

namespace game {

class IAdManager;

class RewardedAdPlacement : public engine::Component {
    ENGINE_COMPONENT(RewardedAdPlacement)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// A rewarded ad was ready while this was shown.
    bool Ready() const { return *_ready; }

private:
    void MarkReady();

    engine::Ref<engine::Image> _loadingAd;
    engine::Ref<engine::Image> _adIcon;
    RuntimeOnly<IAdManager*> _adManager{nullptr};
    RuntimeOnly<bool> _ready{false};
};

}  // namespace game
