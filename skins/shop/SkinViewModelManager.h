#pragma once
// A shop list: when created it makes one tile (`_viewPrefab`, named after its skin id) per skin of its store, in
// reverse catalogue order, each kept in step by its SkinViewModel while the list is enabled. The list must be
// created after the start-up registered its services (it is, in every scene the menu or a developer opens).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "skins/shop/SkinView.h"
#include "skins/shop/SkinViewModel.h"
#include "skins/store/SkinType.h"

namespace game {

class IIAPService;
class ISkinStore;
class InfernoOfferService;
class SubscriptionRewardService;

class SkinViewModelManager : public engine::Component {
    ENGINE_COMPONENT(SkinViewModelManager)

public:
    SkinViewModelManager() = default;
    /// A copy takes the settings only; it makes its own tiles.
    SkinViewModelManager(const SkinViewModelManager& other)
        : engine::Component(other), _viewPrefab(other._viewPrefab), _skinType(other._skinType) {}

    /// The view models in list order.
    const std::vector<std::unique_ptr<SkinViewModel>>& ViewModels() const { return _viewModels; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<SkinView> _viewPrefab;
    SkinType _skinType = SkinType::Bike;
    std::vector<std::unique_ptr<SkinViewModel>> _viewModels;
    ISkinStore* _skinStore = nullptr;
    IIAPService* _iapService = nullptr;
    InfernoOfferService* _infernoOfferService = nullptr;
    SubscriptionRewardService* _rewardService = nullptr;
};

}  // namespace game
