/*
 * Clones the cell template once per non-null bonus at start and ties each clone to its bonus
 * through a view model, which this component holds until it is destroyed.
 */
#include "player/promotion/BonusCellViewModelManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bonuses/BonusService.h"
#include "player/promotion/BonusCellView.h"

namespace game {

FW_REGISTER_COMPONENT(BonusCellViewModelManager, FW_FIELD(_viewPrefab))

void BonusCellViewModelManager::Start() {
    // With no bonus service the list just stays empty, while a missing template is logged as an
    // error.
    if (!ServiceLocator::HasService<BonusService>()) return;
    BonusCellView* prefab = _viewPrefab.Get();
    if (!prefab) {
        engine::Debug::LogError("BonusCellViewModelManager: no cell template");
        return;
    }
    BonusService& service = ServiceLocator::GetService<BonusService>();
    *_bonusService = &service;
    for (Bonus* bonus : service.GetAllBonuses()) {
        if (!bonus) continue;
        BonusCellView* view = engine::GameObject::Instantiate(*prefab, GetTransform());
        auto model = std::make_shared<BonusCellViewModel>(*bonus, *view, service);
        model->Initialize();
        _viewModels->push_back(std::move(model));
    }
}

void BonusCellViewModelManager::OnDestroy() {
    // Each model is disposed before the list lets go of it: the pointers are shared, so clearing
    // alone need not end a model.
    for (const auto& model : *_viewModels)
        model->Dispose();
    _viewModels->clear();
}

}  // namespace game
