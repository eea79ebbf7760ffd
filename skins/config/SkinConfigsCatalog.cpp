#include "skins/config/SkinConfigsCatalog.h"

namespace game {

FW_REGISTER_ASSET(SkinConfigsCatalog, FW_FIELD(_configs))

}  // namespace game
