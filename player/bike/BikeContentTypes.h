#pragma once
// The bike's component types that only content names (the bike template, test tracks). Linking them here keeps
// their registrations in the program; the start-up calls Link before the first scene loads.
namespace game {

struct BikeContentTypes {
    /// Registers the bike's components with the component registry.
    static void Link();
};

}  // namespace game
