#pragma once
// Puts the coin balance on its IntFieldView from the first frame on, for as long as the component lives.
#include <memory>

#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "framework/uianim/RuntimeOnly.h"
#include "skins/currency/IntFieldView.h"
#include "skins/currency/MoneyModelView.h"

namespace game {

class MoneyModelViewManager : public engine::Component {
    ENGINE_COMPONENT(MoneyModelViewManager)

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<IntFieldView> view;
    RuntimeOnly<std::shared_ptr<MoneyModelView>> _moneyModelView;
};

}  // namespace game
