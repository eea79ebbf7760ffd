#pragma once
// The app's start-up sequence, run once after the first (boot) scene has loaded.
//
// Initiailze creates the persistent UpdateContext, a fresh ServiceLocator, and runs a frame-stepped routine on the
// context: frame 0 builds and registers every service in one fixed order (also the order of GetAllServices and of
// initialisation); frame 1 starts the outside SDKs, among them the dependency check that gates the remote
// configuration with a 2000 ms fallback; from frame 2 it initialises the services, five per frame. Once every
// service has reported it builds the interactors and starts the subscription rewards and the full-screen offers;
// once the gate is open too, it starts the music and opens the first scene, exactly once.
//
// An error raised inside a service's Initialize is logged with the service's type and that service counts as
// reported, so one broken feature cannot keep the first scene from opening.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace sdk {
enum class DependencyStatus;
}

namespace game {

class IGameService;
class UpdateContext;

class Bootstrapper {
public:
    Bootstrapper() = delete;

    /// Services initialised per frame.
    static constexpr int SERVICES_INIT_PER_FRAME = 5;
    /// Milliseconds the first scene waits for the remote configuration at most.
    static constexpr double SDK_TIMEOUT_MS = 2000;

    /// The entry point, called once after the first scene has loaded; step 0 runs inside the call.
    static void Initiailze();
    /// Opens `sceneName` after the start-up in place of the first scene (empty: the usual choice).
    static void SetFirstSceneOverride(std::string sceneName);

private:
    static engine::Routine InitializeRoutine();
    static void RegisterServices();
    static void InitializeServiceGuarded(IGameService& service);
    static void OnServiceInitialized();
    static void InitializeInteractors();
    static void FirebaseInit();
    static void OnDependencyCheck(sdk::DependencyStatus status);
    static void SdkTimeot();
    static void SdkReady();
    static void OnResume();
    static void LoadScene();

    // Present and never called.
    static void TryLoadScene() {}
    static void DetectLanguage() {}
    static bool IsFirstLaunch();
    static void WaitRemoteConfig();
    static engine::Routine WaitRemoteConfigRoutine();

    // The analytics services' steps of the start-up.
    static void StartByteBrew();
    static void ReportUncaughtErrorsAsFatal();
    static void SendDelayedAnalyticsEvents();

    static inline int _serviceCounter = 0;
    static inline bool _sdkIsReady = true;
    static inline std::vector<void (*)()> _onSdkReady;
    static inline engine::Ref<UpdateContext> _updateContext;
};

}  // namespace game
