#include "framework/assets/SpriteLoader.h"

namespace game {

void SpriteLoader::Initialize() {
    onInitialized.Invoke();
}

}  // namespace game
