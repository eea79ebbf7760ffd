/*
 * Registers the IAPDependencies asset type and exposes its product table as a loadable field.
 */
#include "monetization/iap/IAPDependencies.h"

#include "engine/assets/AssetRegistry.h"

namespace game {

FW_REGISTER_ASSET(IAPDependencies, FW_FIELD(productDependencies))

}  // namespace game
