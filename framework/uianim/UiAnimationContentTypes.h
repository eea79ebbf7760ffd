#pragma once
// The UI animation components, which mostly only scene and template files name. Linking them here keeps their
// registrations in the program; the start-up calls Link before the first scene loads.
namespace game {

struct UiAnimationContentTypes {
    /// Registers the UI animation components with the component registry.
    static void Link();
};

}  // namespace game
