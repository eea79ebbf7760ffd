#pragma once
// A 0-or-1 flag that only one caller can claim, whatever thread it is on: an atomic compare-and-set from 0 to 1.
// A copy starts unclaimed (a copied component has done nothing yet).
#include <atomic>
#include <cstdint>

namespace game {

class ClaimFlag {
public:
    ClaimFlag() = default;
    ClaimFlag(const ClaimFlag&) {}
    ClaimFlag& operator=(const ClaimFlag&) { return *this; }

    /// True for the one caller that moved it from 0 to 1. Any thread.
    bool TryClaim() {
        std::int32_t expected = 0;
        return value_.compare_exchange_strong(expected, 1);
    }
    /// True once claimed. Any thread.
    bool IsClaimed() const { return value_.load() == 1; }

private:
    std::atomic<std::int32_t> value_{0};
};

}  // namespace game
