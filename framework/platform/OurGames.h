#pragma once
// The "our games" button's target; the cross-promotion page is not part of this build, so it does nothing.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

class OurGames : public engine::Component {
    ENGINE_COMPONENT(OurGames)
public:
    ///@name Device names of the promotion page
    static constexpr const char* DESKTOP = "Desktop";
    static constexpr const char* MOBILE = "Mobile";
    static constexpr const char* IOS = "iOS";

    /// Does nothing.
    void ShowOurGames() {}
};

}  // namespace game
