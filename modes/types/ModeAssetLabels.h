#pragma once
// The asset-catalogue label of each mode whose scene takes its assets synchronously: the scene loader preloads
// a mode's labels before the mode's scene opens, and the mode manager releases them when the mode is left.
// Modes not listed here need nothing preloaded.
#include <string>
#include <vector>

#include "modes/switching/GameModeType.h"

namespace game {

class ModeAssetLabels {
public:
    ModeAssetLabels() = delete;

    ///@name Labels, one per labelled mode
    static constexpr const char* RedLight = "mode_red_light";
    static constexpr const char* Avalanche = "mode_avalanche";
    static constexpr const char* TungTungSahurEscape = "mode_tung_sahur_escape";
    static constexpr const char* OneHundredChairs = "mode_100_chairs";
    static constexpr const char* GuessBrainrot = "mode_guess_brainrot";
    static constexpr const char* JumpRope = "mode_jump_rope";
    static constexpr const char* EscapeForBrainrots = "mode_escape_for_brainrots";

    /// A new list with the mode's label, or an empty one for a mode without a label (any value outside the
    /// enumeration included). The caller owns the list.
    static std::vector<std::string> GetLabels(GameModeType mode);
};

}  // namespace game
