#pragma once
// The layout helper and fitter components, which only scene and template files name. Linking them here keeps
// their registrations in the program; the start-up calls Link before the first scene loads.
namespace game {

struct LayoutContentTypes {
    /// Registers the layout components with the component registry.
    static void Link();
};

}  // namespace game
