/*
 * Drives one menu button from a locked display to an open one. Start picks up the services, shows
 * the countdown and then waits for two independent arrivals, the remote values and the store,
 * either of which may come first or be there already. Purchases and finished countdowns meet in
 * UnlockMode, and every way of opening ends in OpenState, which is final: it stops the display,
 * drops the service subscriptions and turns the click into entering the mode. Event tokens double
 * as flags for what is currently bound.
 */
#include "modes/unlocking/PaidModeButton.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "framework/remoteconfig/IRemoteConfig.h"
#include "framework/startup/ServiceLocator.h"
#include "modes/unlocking/GameModeConfig.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/iap/IIAPService.h"

namespace game {

FW_REGISTER_COMPONENT(PaidModeButton, FW_FIELD(_gameMode), FW_FIELD(_enterModeButton), FW_FIELD(_unboughtModeElements),
                      FW_FIELD(_button), FW_FIELD(_waitPrice), FW_FIELD(_waitPriceOnImage), FW_FIELD(_priceText),
                      FW_FIELD(_timeText), FW_FIELD(_noAdsImage))

namespace {

// Clears the token after removal, so a second call does nothing and an empty token reliably means
// not bound.
template <class E>
void Unbind(E& event, engine::EventToken& token) {
    if (token) event.Remove(token);
    token = {};
}

}  // namespace

// 90061 seconds give "25:01:01": hours are not wrapped into days. The largest int gives
// "596523:14:07", 13 characters with the terminator, so any input fits the buffer.
const char* PaidModeButton::FormatTime(int seconds, char (&buffer)[TIMER_TEXT_SIZE]) {
    if (seconds < 0) seconds = 0;
    std::snprintf(buffer, TIMER_TEXT_SIZE, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buffer;
}

void PaidModeButton::Start() {
    // No click is accepted until the store is ready or the mode opens.
    if (engine::Button* button = _button.Get()) button->SetInteractable(false);
    _modeDataStore = &ServiceLocator::GetService<GameModeDataStore>();
    _iapService = &ServiceLocator::GetService<IIAPService>();
    _remoteConfig = &ServiceLocator::GetService<IRemoteConfig>();
    _modeConfig = _modeDataStore->GetMode(_gameMode);
    if (!_modeConfig) {
        engine::Debug::LogError(
            engine::Format("{0} cannot find config for game mode {1}.", "PaidModeButton", ToString(_gameMode)));
        SetEnabled(false);
        return;
    }
    _productId = _modeConfig->productId;
    // The text's parent is what gets hidden later, so that everything around the digits disappears
    // with them.
    if (engine::Text* timeText = _timeText.Get())
        if (engine::Transform* parent = timeText->GetTransform()->GetParent())
            _timerContainer = engine::Ref<engine::GameObject>(parent->GetGameObject());

    // Open already, so nothing is subscribed. A mode that is bought but was never counted down
    // goes on from here and opens in one of the two arrival handlers.
    if (_modeDataStore->ModeIsUnlocked(_gameMode)) {
        OpenState(false);
        return;
    }

    // Set before the routine starts, which writes to it. OnEnable also takes it as the sign that
    // Start came this far with a locked mode.
    _unlockTimerText = _timeText;
    StartTimerRoutine();
    _bindings->unlockTimeIsUp =
        _modeDataStore->onModeUnlockTimeIsUp.Add(this, [this](const std::string& productId) { UnlockMode(productId); });
    if (_remoteConfig->IsLoaded())
        OnRemoteConfigLoaded();
    else
        _bindings->remoteLoaded = _remoteConfig->Loaded.Add(this, [this] { OnRemoteConfigLoaded(); });
    // The call above may have opened the button and dropped its subscriptions; going on would bind
    // the store again.
    if (_opened) return;
    if (_iapService->IsReady())
        OnStoreReady();
    else
        _bindings->storeReady = _iapService->OnReady.Add(this, [this] { OnStoreReady(); });
}

void PaidModeButton::OnEnable() {
    // Hiding the menu panel stops the display routine with its object; showing it again resumes the countdown.
    if (_unlockTimerText && !_opened && ModeIsLocked()) StartTimerRoutine();
}

void PaidModeButton::OnDestroy() {
    StopTimerRoutine();
    UnbindServices();
    if (engine::Button* button = _button.Get()) {
        Unbind(button->onClick, _bindings->clickPurchase);
        Unbind(button->onClick, _bindings->clickEnter);
    }
}

// Both questions are needed: a bought mode without a finished countdown still answers false to
// ModeIsUnlocked.
bool PaidModeButton::ModeIsLocked() {
    return _modeDataStore && !_modeDataStore->ModeIsUnlocked(_gameMode) && !_modeDataStore->ModeIsBought(_gameMode);
}

void PaidModeButton::StartTimerRoutine() {
    // At most one routine runs, however often the panel is shown.
    if (_unlockTimerRoutine->IsRunning() || !IsActiveAndEnabled()) return;
    _unlockTimerRoutine = StartRoutine(UnlockTimerRoutine());
}

void PaidModeButton::StopTimerRoutine() {
    if (_unlockTimerRoutine->IsRunning()) StopRoutine(*_unlockTimerRoutine);
    _unlockTimerRoutine = engine::RoutineHandle{};
}

// Only a display. Each pass asks the data store for the remaining time instead of counting down
// itself, so late or skipped passes add no error.
engine::Routine PaidModeButton::UnlockTimerRoutine() {
    while (IsActiveAndEnabled()) {
        WriteRemainingTime();
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    _unlockTimerRoutine = engine::RoutineHandle{};
}

void PaidModeButton::WriteRemainingTime() {
    engine::Text* text = _unlockTimerText.Get();
    if (!text || !_modeDataStore) return;
    text->SetText(FormatTime(_modeDataStore->GetSecondsToUnlock(_gameMode), _timerTextBuffer));
}

// Handled once, whether called directly from Start or through the event.
void PaidModeButton::OnRemoteConfigLoaded() {
    if (_remoteHandled) return;
    _remoteHandled = true;
    Unbind(_remoteConfig->Loaded, _bindings->remoteLoaded);
    if (_modeDataStore->ModeIsUnlocked(_gameMode)) {
        OpenState(false);
        return;
    }
    if (_modeDataStore->ModeIsBought(_gameMode)) {
        OpenState(true);
        return;
    }
    _showModePrice = _remoteConfig->GetBool("show_mode_price");
    // With the price shown, timer and price each keep their own text and nothing has to move.
    if (_showModePrice) return;
    // The countdown takes the price's place.
    if (_waitPrice && _waitPrice->IsActiveSelf()) {
        // Still active means the store has not answered yet. The other waiting object takes over,
        // because the countdown is about to use the price text. Once the store is ready both are
        // hidden and stay so.
        SetActive(_waitPrice, false);
        SetActive(_waitPriceOnImage, true);
    }
    SetActive(_priceText.Get(), true);
    SetActive(_timerContainer, false);
    // A running routine looks this reference up on each pass, so it switches texts without a
    // restart. The write below spares the player up to a second of the old text.
    _unlockTimerText = _priceText;
    WriteRemainingTime();
}

void PaidModeButton::OnStoreReady() {
    if (_iapReadyHandled) return;
    _iapReadyHandled = true;
    Unbind(_iapService->OnReady, _bindings->storeReady);
    engine::Button* button = _button.Get();
    if (button) button->SetInteractable(true);
    SetActive(_waitPrice, false);
    SetActive(_waitPriceOnImage, false);
    SetActive(_priceText.Get(), true);
    // Purchases may only be known now, so ownership is checked before the purchase click is bound.
    if (_modeDataStore->ModeIsBought(_gameMode)) {
        OpenState(true);
        return;
    }
    // When the store comes first, the flag still has its default of true and the price is written;
    // a later remote false puts the countdown over it. When false is already known, the text
    // belongs to the countdown and is left alone.
    if (_showModePrice)
        if (engine::Text* price = _priceText.Get()) price->SetText(_iapService->GetPrice(_productId));
    if (button && !_bindings->clickPurchase)
        _bindings->clickPurchase = button->onClick.Add(this, [this] { StartPurchase(); });
    _bindings->purchase =
        _iapService->OnPurchaseProcess.Add(this, [this](const std::string& productId) { UnlockMode(productId); });
}

// Called for every product, not just this one. The mode's own state is asked first because a
// "vip_club" purchase opens it under a different id. Otherwise only the matching product opens it,
// as bought and with the badge kept; another mode's id changes nothing.
void PaidModeButton::UnlockMode(const std::string& productId) {
    if (_opened || !_modeDataStore) return;
    if (_modeDataStore->ModeIsUnlocked(_gameMode))
        OpenState(false);
    else if (productId == _productId)
        OpenState(true);
}

void PaidModeButton::OpenState(bool keepNoAdsBadge) {
    // Set first: it keeps OnEnable from restarting the countdown and makes later UnlockMode calls
    // return at once.
    _opened = true;
    StopTimerRoutine();
    SetActive(_timerContainer, false);
    for (const engine::Ref<engine::GameObject>& element : _unboughtModeElements)
        SetActive(element, false);
    if (engine::Button* button = _button.Get()) {
        // The purchase handler goes before the enter handler comes, or one click would do both.
        Unbind(button->onClick, _bindings->clickPurchase);
        if (!_bindings->clickEnter) {
            // The handler holds a reference of its own, which yields null once the target is
            // destroyed; the click then does nothing.
            engine::Ref<EnterModeButton> enter = _enterModeButton;
            _bindings->clickEnter = button->onClick.Add(this, [enter] {
                if (EnterModeButton* target = enter.Get()) target->EnterToMode();
            });
        }
        // Needed here as well, since the mode can open before the store was ever ready.
        button->SetInteractable(true);
    }
    UnbindServices();
    if (!keepNoAdsBadge) SetActive(_noAdsImage, false);
}

// The result does not come back here but through OnPurchaseProcess, which leads to UnlockMode.
void PaidModeButton::StartPurchase() {
    if (_modeDataStore) _modeDataStore->PurchaseMode(_gameMode);
}

// Runs on opening and again on destruction, which the cleared tokens allow. The services are null
// when Start never ran, hence the checks.
void PaidModeButton::UnbindServices() {
    if (_modeDataStore) Unbind(_modeDataStore->onModeUnlockTimeIsUp, _bindings->unlockTimeIsUp);
    if (_remoteConfig) Unbind(_remoteConfig->Loaded, _bindings->remoteLoaded);
    if (_iapService) {
        Unbind(_iapService->OnReady, _bindings->storeReady);
        Unbind(_iapService->OnPurchaseProcess, _bindings->purchase);
    }
}

// A reference left unset or already destroyed is skipped, so a block can do without some of the
// objects.
void PaidModeButton::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void PaidModeButton::SetActive(engine::Text* text, bool active) {
    if (text) text->GetGameObject()->SetActive(active);
}

}  // namespace game
