#pragma once
// Picks and shows the full-screen offers; a Singleton kept across scene loads, started by the start-up once every
// service is ready. Idle for now: it never loads an offer.
#include "framework/startup/Singleton.h"

namespace game {

class FullscreenInAppOfferManager : public Singleton<FullscreenInAppOfferManager> {
public:
    /// Starts the manager; does nothing when it is already initialising or ready.
    void Initialize();
    /// True from the first Initialize on.
    bool IsInitializing() const { return _isInitializing; }

private:
    bool _isInitializing = false;
};

}  // namespace game
