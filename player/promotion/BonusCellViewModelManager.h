#pragma once
// Builds the run screen's bonus cells: on its first frame one clone of the cell template per bonus, in the bonus
// service's order, under its own transform (a vertical layout stacks them), each kept in step by a view model.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"
#include "player/promotion/BonusCellViewModel.h"

namespace game {

class BonusCellView;
class BonusService;

class BonusCellViewModelManager : public engine::Component {
    ENGINE_COMPONENT(BonusCellViewModelManager)

public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<BonusCellView> _viewPrefab;
    RuntimeOnly<BonusService*> _bonusService{nullptr};  // lives for the whole run
    RuntimeOnly<std::vector<std::shared_ptr<BonusCellViewModel>>> _viewModels;
};

}  // namespace game
