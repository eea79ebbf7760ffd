#pragma once
// The coin and skin component types that only content names (HUD counters, the not-enough popup, the shop test
// panel). Linking them here keeps their registrations in the program; the start-up calls Link before the first
// scene loads.
namespace game {

struct SkinsContentTypes {
    /// Registers the coin and skin components with the component registry.
    static void Link();
};

}  // namespace game
