#pragma once
// The coin that texts show inline as <sprite name=coin> (prices, rewards): the start-up puts it into the UI's
// default text sprites.
#include <string_view>

namespace game {

class CoinTextSprite {
public:
    CoinTextSprite() = delete;

    /// Resource path of the coin sprite.
    static constexpr std::string_view RESOURCE_PATH = "UI/coin";
    /// Name texts use for it.
    static constexpr std::string_view SPRITE_NAME = "coin";

    /// Adds the coin to the default text sprites; a missing sprite is logged and texts show none.
    static void Install();
};

}  // namespace game
