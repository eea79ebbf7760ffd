/*
 * Looks the coin sprite up by its resource path and registers it by name in the UI system's
 * default sprite asset; a failed load returns before that asset is touched.
 */
#include "skins/currency/CoinTextSprite.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextSpriteAsset.h"
#include "engine/ui/UISystem.h"

namespace game {

void CoinTextSprite::Install() {
    engine::Sprite* coin = engine::Resources::Load<engine::Sprite>(RESOURCE_PATH);
    if (!coin) {
        engine::Debug::LogError("The coin sprite " + std::string(RESOURCE_PATH) + " is missing; texts show no coin");
        return;
    }
    engine::UISystem::Get().GetDefaultSpriteAsset().Add(std::string(SPRITE_NAME), coin);
}

}  // namespace game
