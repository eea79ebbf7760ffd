#pragma once
// Developer buttons for the bonuses: grant seconds of each, switch the spring on or off, add free skips. Shows the
// spring's time left in `timeLeft` every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Bonus;

class BonusDebug : public engine::Component {
    ENGINE_COMPONENT(BonusDebug)

public:
    ///@name Developer calls (buttons)
    void AddCoilBonus(int seconds);
    void AddGhostBonus(int seconds);
    void AddRocketBonus(int seconds);
    /// Switches the spring on or off.
    void SetActiveBonus(bool active);
    void AddSkip(int count);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Text> timeLeft;
    Bonus* _bonus = nullptr;
};

}  // namespace game
