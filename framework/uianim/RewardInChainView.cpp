/*
 * Only registers the tile view's fields; the view itself has no behaviour here.
 */
#include "framework/uianim/RewardInChainView.h"

namespace game {

FW_REGISTER_COMPONENT(RewardInChainView, FW_FIELD(rectTransform), FW_FIELD(images), FW_FIELD(outlines),
                      FW_FIELD(claimButton), FW_FIELD(checkMark), FW_FIELD(lockImage))

}  // namespace game
