#pragma once
// The HUD's best time of the current world. On its first frame it shows the stored best when there is one (above
// 0 and not the "none" value); otherwise the text keeps what the scene gave it. The race writes a new best to it.
#include "engine/core/Component.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class SaveLoadService;

class BestTimeView : public engine::Component {
    ENGINE_COMPONENT(BestTimeView)

public:
    void Start() override;
    /// Shows `milliseconds` as a run time.
    void SetTimeValue(float milliseconds);

private:
    engine::Ref<engine::Text> _text;
    // A service: it lives for the whole run.
    SaveLoadService* _saveLoad = nullptr;
};

}  // namespace game
