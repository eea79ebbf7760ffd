/*
 * Drives one object's active flag from the connection: waking makes sure there is something to
 * show, the first frame subscribes and sets the starting state, and the handler keeps the two in
 * step afterwards.
 */
#include "framework/ui/NoInternetBlocker.h"

#include "engine/ui/Canvas.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/ui/NoInternetOverlay.h"

namespace game {

FW_REGISTER_COMPONENT(NoInternetBlocker)

void NoInternetBlocker::OnSingletonAwake() {
    if (!GetGameObject()->GetComponent<engine::Canvas>()) NoInternetOverlay::Build(*GetGameObject());
}

void NoInternetBlocker::Start() {
    _connectionChecker = &ServiceLocator::GetService<InternetConnectionChecker>();
    // The handler must be reachable while this object is inactive, since hiding the overlay
    // switches off the blocker's own object.
    _connectionChecker->OnInternetConnectionChanged.Add(this, &NoInternetBlocker::OnInternetConnectionChanged);
    // Already offline when the blocker comes: show at once rather than wait for the next change.
    GetGameObject()->SetActive(!_connectionChecker->IsConnected());
}

void NoInternetBlocker::OnInternetConnectionChanged(bool isConnected) {
    engine::GameObject* overlay = GetGameObject();
    // The state is wrong exactly when both flags are equal, so a repeated report changes nothing.
    if (overlay->IsActiveSelf() == isConnected) overlay->SetActive(!isConnected);
}

}  // namespace game
