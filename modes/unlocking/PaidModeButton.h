#pragma once
// A paid mode's button in the menu, on the mode's block beside its EnterModeButton.
//
// While the mode is locked it shows the countdown to the free unlock (in the timer, or in the price's place when
// the remote "show_mode_price" is false) and, once the store is ready, the price; a click then starts the purchase.
// When the mode opens (bought, "vip_club", or the countdown ran out) the locked-only objects hide and a click
// enters the mode. A mode open without being bought hides the no-ads badge: it is still played with ads. The
// block's button must wire no click of its own: this component binds it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/uianim/RuntimeOnly.h"
#include "modes/switching/EnterModeButton.h"
#include "modes/switching/GameModeType.h"

namespace game {

class GameModeConfig;
class GameModeDataStore;
class IIAPService;
class IRemoteConfig;

class PaidModeButton : public engine::Component {
    ENGINE_COMPONENT(PaidModeButton)
public:
    /// Size of the countdown text buffer, terminator included.
    static constexpr int TIMER_TEXT_SIZE = 16;

    /// Asks the data store to buy the mode.
    void StartPurchase();
    /// A countdown completed or a purchase went through: opens the button when that opened its mode.
    void UnlockMode(const std::string& productId);
    /// `seconds` as hours:minutes:seconds, the hours with at least two digits ("01:00:00", "100:00:00"); below 0
    /// counts as 0. Writes into `buffer` and returns it.
    static const char* FormatTime(int seconds, char (&buffer)[TIMER_TEXT_SIZE]);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine UnlockTimerRoutine();
    void StartTimerRoutine();
    void StopTimerRoutine();
    void WriteRemainingTime();
    void OnRemoteConfigLoaded();
    void OnStoreReady();
    void OpenState(bool keepNoAdsBadge);
    void UnbindServices();
    bool ModeIsLocked();
    static void SetActive(const engine::Ref<engine::GameObject>& object, bool active);
    static void SetActive(engine::Text* text, bool active);

    GameModeType _gameMode = GameModeType::None;
    engine::Ref<EnterModeButton> _enterModeButton;
    std::vector<engine::Ref<engine::GameObject>> _unboughtModeElements;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::GameObject> _waitPrice;
    engine::Ref<engine::GameObject> _waitPriceOnImage;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _timeText;
    engine::Ref<engine::GameObject> _noAdsImage;

    // Services live for the whole run; the config asset stays loaded for it.
    GameModeDataStore* _modeDataStore = nullptr;
    IIAPService* _iapService = nullptr;
    IRemoteConfig* _remoteConfig = nullptr;
    const GameModeConfig* _modeConfig = nullptr;
    std::string _productId;
    engine::Ref<engine::GameObject> _timerContainer;
    RuntimeOnly<engine::RoutineHandle> _unlockTimerRoutine;
    bool _showModePrice = true;
    bool _iapReadyHandled = false;
    bool _remoteHandled = false;
    bool _opened = false;
    engine::Ref<engine::Text> _unlockTimerText;
    char _timerTextBuffer[TIMER_TEXT_SIZE] = {};

    // Subscriptions of this live component; a copy starts with none.
    struct Bindings {
        engine::EventToken unlockTimeIsUp, remoteLoaded, storeReady, purchase;
        engine::EventToken clickPurchase, clickEnter;
    };
    RuntimeOnly<Bindings> _bindings;
};

}  // namespace game
