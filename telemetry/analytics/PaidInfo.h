#pragma once
// What the ad network reports for one paid impression.
#include <string>

namespace game {

struct PaidInfo {
    std::string Format;
    std::string AdUnitId;
    std::string Network;
    std::string Currency;
    double Revenue = 0;
};

}  // namespace game
