#include "meta/keys/BotKeyHolder.h"

namespace game {

FW_REGISTER_COMPONENT(BotKeyHolder)

}  // namespace game
