/*
 * Builds the tiles of one skin list and passes the component's own enabling and disabling on to
 * them. Awake picks the player or bike store by the configured type and creates a view and a view
 * model per skin; OnEnable and OnDisable then start and stop the view models, so a disabled list
 * does not follow events. If Awake gives up early, the vector stays empty and the other callbacks
 * have nothing to do.
 */
#include "skins/shop/SkinViewModelManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/startup/ServiceLocator.h"
#include "monetization/iap/IIAPService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "monetization/subscription/SubscriptionRewardService.h"
#include "skins/store/SkinManager.h"

namespace game {

FW_REGISTER_COMPONENT(SkinViewModelManager, FW_FIELD(_viewPrefab), FW_FIELD(_skinType))

void SkinViewModelManager::Awake() {
    if (!ServiceLocator::HasService<IIAPService>() || !ServiceLocator::HasService<SkinManager>() ||
        !ServiceLocator::HasService<InfernoOfferService>() ||
        !ServiceLocator::HasService<SubscriptionRewardService>()) {
        engine::Debug::LogError("SkinViewModelManager: the skin and store services are not registered");
        return;
    }
    _iapService = &ServiceLocator::GetService<IIAPService>();
    SkinManager& skinManager = ServiceLocator::GetService<SkinManager>();
    _infernoOfferService = &ServiceLocator::GetService<InfernoOfferService>();
    _rewardService = &ServiceLocator::GetService<SubscriptionRewardService>();
    _skinStore = _skinType == SkinType::Player ? static_cast<ISkinStore*>(&skinManager.PlayerStore)
                                               : static_cast<ISkinStore*>(&skinManager.BikeStore);
    const SkinView* prefab = _viewPrefab.Get();
    if (!prefab) {
        engine::Debug::LogError("SkinViewModelManager: _viewPrefab is not set; the list stays empty");
        return;
    }
    const std::vector<ISkin*>& skins = _skinStore->GetAllSkins();
    // Walked backwards, a catalogue of A, B, C yields tiles in the order C, B, A.
    for (auto it = skins.rbegin(); it != skins.rend(); ++it) {
        ISkin& skin = **it;
        SkinView* view = engine::GameObject::Instantiate(*prefab, GetTransform());
        view->GetGameObject()->SetName(skin.Id());
        // Held by pointer because event handlers capture the view model's address, which must not
        // move when the vector grows.
        _viewModels.push_back(std::make_unique<SkinViewModel>(skin, *view, *_skinStore, *_iapService,
                                                              *_infernoOfferService, *_rewardService));
    }
}

void SkinViewModelManager::OnEnable() {
    for (const auto& viewModel : _viewModels)
        viewModel->Initialize();
}

void SkinViewModelManager::OnDisable() {
    for (const auto& viewModel : _viewModels)
        viewModel->Dispose();
}

void SkinViewModelManager::OnDestroy() {
    // Dispose returns early on a view model already stopped, so it does not matter whether
    // OnDisable ran before.
    OnDisable();
    _viewModels.clear();
}

}  // namespace game
