#pragma once
// Outcomes of an ad request; their names are sent as the "result" parameter of ad events.
namespace game {

enum class AdsResult { success = 0, not_available = 1, start = 2, fail = 3, clicked = 4, watched = 5, canceled = 6 };

/// The value's name ("success", "clicked" ...), or "" for a value outside the list.
const char* ToString(AdsResult result);

}  // namespace game
