#pragma once
// A full-screen overlay that blocks the game while the internet cannot be reached.
//
// A Singleton kept across scene loads; its own object is the overlay. When its object carries no canvas (placed
// bare, or made by Instance()), it builds the standard overlay under itself (see NoInternetOverlay). On its first
// frame it fetches InternetConnectionChecker, follows its changes and shows the overlay at once when the
// connection is already lost, else hides it; after that it shows the overlay when the connection is lost and
// hides it when it returns.
#include "engine/data/ComponentRegistry.h"
#include "framework/startup/Singleton.h"

namespace game {

class InternetConnectionChecker;

class NoInternetBlocker : public Singleton<NoInternetBlocker> {
    ENGINE_COMPONENT(NoInternetBlocker)
public:
    /// Shows the overlay when `isConnected` is false, hides it when true (only when that changes its state).
    void OnInternetConnectionChanged(bool isConnected);

protected:
    void OnSingletonAwake() override;
    void Start() override;

private:
    InternetConnectionChecker* _connectionChecker = nullptr;  // a service: it lives as long as the app
};

}  // namespace game
