#pragma once
// The three two-dimensional sound sources of the audio manager.
#include "engine/data/EnumNames.h"

namespace game {

/// Selects one of the audio manager's 2D sound sources; a sound at a pitch other than 1 always plays on Second.
enum class SoundChanel { First = 0, Second = 1, Third = 2 };
FW_ENUM_NAMES(SoundChanel, First, Second, Third)

}  // namespace game
