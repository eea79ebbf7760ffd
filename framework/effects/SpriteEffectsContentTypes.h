#pragma once
// The sprite effect and moving background components, which only scene and template files name. Linking them here
// keeps their registrations in the program; the start-up calls Link before the first scene loads.
namespace game {

struct SpriteEffectsContentTypes {
    /// Registers the sprite effect components with the component registry.
    static void Link();
};

}  // namespace game
