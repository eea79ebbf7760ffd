#pragma once
// One HUD cell of a bonus: its icon, its time left, its number among the owned bonuses and the toggle that switches
// it. BonusCellViewModel drives it; the number also picks the digit key of its key observer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class DesktopKeyObserver;

class BonusCellView : public engine::Component {
    ENGINE_COMPONENT(BonusCellView)

public:
    engine::Toggle* Toggle() const;

    void SetIcon(engine::Sprite* sprite);
    /// "mm:ss" up to an hour (3600 s reads "60:00"), "hh:mm:ss" above.
    void SetLeftTime(int seconds);
    /// Shows `number`; 1 to 3 also become the key observer's digit key.
    void SetNumber(int number);

    /// The text SetLeftTime shows for `seconds`.
    static std::string FormatLeftTime(int seconds);

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _timeLeft;
    engine::Ref<engine::Text> _numberText;
    engine::Ref<engine::Toggle> _toggle;
    engine::Ref<DesktopKeyObserver> _keyObserver;
};

}  // namespace game
