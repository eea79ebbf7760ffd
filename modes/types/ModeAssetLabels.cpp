/*
 * Maps a game mode to the asset labels to preload for it, building a fresh vector on every call.
 */
#include "modes/types/ModeAssetLabels.h"

namespace game {

std::vector<std::string> ModeAssetLabels::GetLabels(GameModeType mode) {
    switch (mode) {
        case GameModeType::RedLight:
            return {RedLight};
        case GameModeType::Avalanche:
            return {Avalanche};
        case GameModeType::TungTungSahurEscape:
            return {TungTungSahurEscape};
        case GameModeType::OneHundredChairs:
            return {OneHundredChairs};
        case GameModeType::GuessBrainrot:
            return {GuessBrainrot};
        case GameModeType::JumpRope:
            return {JumpRope};
        case GameModeType::EscapeForBrainrots:
            return {EscapeForBrainrots};
        // Unlabelled modes and values outside the enumeration end here, so callers can loop over
        // the result without a check.
        default:
            return {};
    }
}

}  // namespace game
