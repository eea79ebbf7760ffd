#pragma once
// Shows the app's version ("v1.0.0") on a label. The version is the text of the resource "BuildVersion".
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class CurrentVersionView : public engine::Component {
    ENGINE_COMPONENT(CurrentVersionView)
public:
    /// The app's version string, empty when content has none.
    static std::string GetVersion();

protected:
    void Start() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace game
