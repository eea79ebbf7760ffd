/*
 * Names the four component types as template arguments of one call; another component that only
 * content names is added by including its header and extending this list.
 */
#include "skins/SkinsContentTypes.h"

#include "engine/data/ComponentRegistry.h"
#include "skins/currency/IntFieldView.h"
#include "skins/currency/MoneyModelViewManager.h"
#include "skins/currency/NotEnoughPopup.h"
#include "skins/dev/ShopTestPanel.h"

namespace game {

void SkinsContentTypes::Link() {
    engine::ComponentRegistry::Link<IntFieldView, MoneyModelViewManager, NotEnoughPopup, ShopTestPanel>();
}

}  // namespace game
