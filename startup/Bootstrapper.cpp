/*
 * Builds the game's services, initializes them over several frames and then opens the first scene.
 * Initiailze clears the static state and starts a routine that registers the services, begins the
 * Firebase check and initializes the services in small groups. Two things must happen before a
 * scene loads, in either order: the services must all have reported through onInitialized, and the
 * SDK wait must have ended, by remote config loading or by a timeout. OnServiceInitialized and
 * SdkReady are where these meet, sharing _serviceCounter, _sdkIsReady and _onSdkReady.
 */
#include "startup/Bootstrapper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Task.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "escape/currency/CurrencyService.h"
#include "escape/currency/EscapeForBrainrotsCurrency.h"
#include "framework/assets/AssetProvider.h"
#include "framework/assets/SpriteLoader.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioManagerSettings.h"
#include "framework/connectivity/InternetConnectionChecker.h"
#include "framework/input/DesktopInputService.h"
#include "framework/input/MobileInputService.h"
#include "framework/persistence/Constants.h"
#include "framework/persistence/CounterService.h"
#include "framework/persistence/SaveLoadService.h"
#include "framework/persistence/SessionCounter.h"
#include "framework/persistence/TimestampService.h"
#include "framework/popups/GameCanvasService.h"
#include "framework/popups/PopupArbiter.h"
#include "framework/scenes/SceneLoadingService.h"
#include "framework/startup/ServiceLocator.h"
#include "framework/startup/UpdateContext.h"
#include "framework/ticking/TickManager.h"
#include "meta/chest/ChestGameService.h"
#include "meta/keys/BotKeyManager.h"
#include "meta/keys/KeyCollectionService.h"
#include "meta/quests/QuestService.h"
#include "meta/review/InAppReviewService.h"
#include "meta/wheel/FortuneWheelService.h"
#include "modes/levels/LevelService.h"
#include "modes/levels/SkipStoreService.h"
#include "modes/levels/WorldsDataService.h"
#include "modes/levels/WorldsSequenceController.h"
#include "modes/switching/GameModeManager.h"
#include "modes/unlocking/GameModeDataStore.h"
#include "monetization/ads/AdMobService.h"
#include "monetization/ads/ZimbleAdManager.h"
#include "monetization/iap/IAPProvider.h"
#include "monetization/iap/MobileIAPService.h"
#include "monetization/iap/PurchaseProcessingService.h"
#include "monetization/offers/FullscreenInAppOfferManager.h"
#include "monetization/offers/FullscreenOfferAssetProvider.h"
#include "monetization/offers/FullscreenOfferTriggerService.h"
#include "monetization/offers/InfernoOfferService.h"
#include "monetization/offers/OfferShortcutRotationService.h"
#include "monetization/rewards/RewardedAdSaveSystem.h"
#include "monetization/subscription/SubscriptionRewardService.h"
#include "player/bonuses/BonusService.h"
#include "player/bonuses/BonusesInteractor.h"
#include "player/registry/PlayerService.h"
#include "player/stats/PlayerBikeStats.h"
#include "sdk/analytics/ByteBrew.h"
#include "sdk/analytics/Crashlytics.h"
#include "sdk/firebase/FirebaseApp.h"
#include "sdk/platform/WebPlatform.h"
#include "skins/assets/SkinAssetProvider.h"
#include "skins/currency/CoinTextSprite.h"
#include "skins/currency/MoneyBank.h"
#include "skins/store/SkinManager.h"
#include "skins/store/SkinStoreInteractor.h"
#include "telemetry/analytics/Analytics.h"
#include "telemetry/remoteconfig/FirebaseConfig.h"
#include "telemetry/trackers/AnalyticsSaves.h"
#include "telemetry/trackers/GameModeAnalytics.h"

namespace game {

namespace {

// What the start-up builds without registering, kept for the whole run, and its own bookkeeping.
struct StartupObjects {
    std::unique_ptr<GameModeAnalytics> gameModeAnalytics;
    std::unique_ptr<BonusesInteractor> bonusesInteractor;
    std::unique_ptr<SkinStoreInteractor> bikeStoreInteractor;
    std::unique_ptr<SkinStoreInteractor> playerStoreInteractor;
    // Kept so that a timeout can detach SdkReady from the event before calling it directly.
    engine::EventToken sdkReadySubscription;  // SdkReady on IRemoteConfig::Loaded
    // Initiailze leaves this one alone, so a name set before the start is still there when
    // LoadScene reads it.
    std::string firstSceneOverride;
};

// Built on first use, which lets SetFirstSceneOverride be called before Initiailze has run.
StartupObjects& Objects() {
    static StartupObjects objects;
    return objects;
}

// The service must already be registered, which is why the order of the calls in RegisterServices
// matters.
template <class T>
T& Get() {
    return ServiceLocator::GetService<T>();
}

// T is the type the service is looked up by and U the class that was built, so Add<IAdManager> can
// take a ZimbleAdManager. Ownership passes to the locator.
template <class T, class U>
void Add(std::unique_ptr<U> service) {
    ServiceLocator::Current()->Register<T>(std::move(service));
}

// Short name of the service's own class ("ZimbleAdManager"), for the log.
std::string ServiceTypeName(const IGameService& service) {
    // On a reference to a polymorphic object typeid gives the actual class, not IGameService.
    const char* mangled = typeid(service).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free rather
    // than delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    // If demangling fails the raw name is logged instead. The result is copied into a string
    // before the demangled buffer is released.
    return std::string(engine::detail::ShortName(status == 0 && demangled ? demangled.get() : mangled));
}

}  // namespace

// Has to be called before LoadScene runs to affect that start. The name stays in force for later
// starts until it is replaced, and an empty name turns the override off.
void Bootstrapper::SetFirstSceneOverride(std::string sceneName) {
    Objects().firstSceneOverride = std::move(sceneName);
}

void Bootstrapper::Initiailze() {
    // A process starts the game once; tests start it again in the same process, so the state starts over.
    _serviceCounter = 0;
    // Ready is the resting state. FirebaseInit closes the gate when there is something to wait
    // for, so without that call the scene would load as soon as the services had reported.
    _sdkIsReady = true;
    _onSdkReady.clear();
    StartupObjects& objects = Objects();
    // These objects were built from services of the previous locator, so they are dropped before
    // ServiceLocator::Initialize sets up a new one.
    objects.gameModeAnalytics.reset();
    objects.bonusesInteractor.reset();
    objects.bikeStoreInteractor.reset();
    objects.playerStoreInteractor.reset();
    objects.sdkReadySubscription = {};

    engine::GameObject* object = engine::GameObject::Create(UpdateContext::OBJECT_NAME);
    UpdateContext* context = object->AddComponent<UpdateContext>();
    _updateContext = context;
    // The start-up routine runs on this object and many services are given its context, so it must
    // outlive the scene changes that the start-up itself causes.
    engine::GameObject::DontDestroyOnLoad(object);
    ServiceLocator::Initialize();
    CoinTextSprite::Install();
    // Started last, because the routine begins by registering services and needs both the locator
    // and _updateContext in place.
    context->StartRoutine(InitializeRoutine());
}

engine::Routine Bootstrapper::InitializeRoutine() {
    RegisterServices();
    co_await engine::NextFrame{};

    // Must come before the services are initialized. It sets _sdkIsReady to false; were it later,
    // the last service to report would find the gate open and load the scene without waiting for
    // remote config.
    FirebaseInit();
    StartByteBrew();
    engine::DOTween::SetTweensCapacity(1000, 100);
    co_await engine::NextFrame{};

    // A local list, taken once registration is finished, stays valid while the routine is
    // suspended between frames.
    const std::vector<IGameService*> services = ServiceLocator::Current()->GetAllServices();
    int handled = 0;
    for (IGameService* service : services) {
        InitializeServiceGuarded(*service);
        // Spreads the work so that one frame does not carry the whole initialization. The count
        // goes up before the test, so the pause falls after a full group and not ahead of the
        // first service.
        if (++handled % SERVICES_INIT_PER_FRAME == 0) co_await engine::NextFrame{};
    }
}

// Initializes one service so that an exception from it cannot stop the rest. A service may also
// report after Initialize has returned; the subscription then stays in place and the count
// completes later.
void Bootstrapper::InitializeServiceGuarded(IGameService& service) {
    // Subscribe first, so that a service reporting inside Initialize is counted.
    const engine::EventToken subscription = service.onInitialized.Add(&OnServiceInitialized);
    // Tells a failing service that had already reported from one that had not. With 11 before the
    // call, a counter of 12 in the handler means it was counted, while 11 means the handler must
    // count it. The handlers unsubscribe first, so a late report from the failed service cannot
    // add a second one.
    const int before = _serviceCounter;
    try {
        service.Initialize();
    } catch (const std::exception& e) {
        // Count it as reported (once), so that the rest of the game still starts without this feature.
        service.onInitialized.Remove(subscription);
        engine::Debug::LogError("Bootstrapper: " + ServiceTypeName(service) +
                                ".Initialize failed: " + engine::ExceptionTypeName(e) + ": " + e.what());
        if (_serviceCounter == before) OnServiceInitialized();
    } catch (...) {
        // Same handling for a thrown object that is not a std::exception, which has no message to
        // log.
        service.onInitialized.Remove(subscription);
        engine::Debug::LogError("Bootstrapper: " + ServiceTypeName(service) + ".Initialize failed");
        if (_serviceCounter == before) OnServiceInitialized();
    }
}

// Order is the rule here: a constructor argument fetched with Get must have been registered
// further up. A service moved above one it asks for would find nothing in the locator. Anything
// added here must also report through onInitialized, or the start-up never reaches its total.
void Bootstrapper::RegisterServices() {
    ServiceLocator& locator = *ServiceLocator::Current();
    UpdateContext& context = *_updateContext;

    engine::GameObject* tickObject = engine::GameObject::Create("TickManager");
    TickManager* tickManager = tickObject->AddComponent<TickManager>();
    // The locator is given a reference to a component that its game object owns, so the object has
    // to survive scene loads or the reference would dangle.
    engine::GameObject::DontDestroyOnLoad(tickObject);

    locator.Register<TickManager>(*tickManager);                                                              // 1
    Add<AssetProvider>(std::make_unique<AssetProvider>());                                                    // 2
    Add<SkinAssetProvider>(std::make_unique<SkinAssetProvider>(Get<AssetProvider>(), context));               // 3
    Add<FullscreenOfferAssetProvider>(std::make_unique<FullscreenOfferAssetProvider>(Get<AssetProvider>()));  // 4
    Add<SpriteLoader>(std::make_unique<SpriteLoader>());                                                      // 5
    Add<SceneLoadingService>(std::make_unique<SceneLoadingService>(context));                                 // 6
    // The input service is chosen once per start; anything that is not a desktop gets touch input.
    if (sdk::WebPlatform::IsDesktop())                                                                        // 7
        Add<IInputService>(std::make_unique<DesktopInputService>());
    else
        Add<IInputService>(std::make_unique<MobileInputService>());
    Add<SaveLoadService>(std::make_unique<SaveLoadService>());                                         // 8
    Add<TimestampService>(std::make_unique<TimestampService>(Get<SaveLoadService>()));                 // 9
    Add<CounterService>(std::make_unique<CounterService>());                                           // 10
    Add<WorldsDataService>(std::make_unique<WorldsDataService>());                                     // 11
    Add<PlayerService>(std::make_unique<PlayerService>());                                             // 12
    Add<SkipStoreService>(std::make_unique<SkipStoreService>());                                       // 13
    Add<GameCanvasService>(std::make_unique<GameCanvasService>());                                     // 14
    Add<PopupArbiter>(std::make_unique<PopupArbiter>(context));                                        // 15
    Add<SessionCounter>(std::make_unique<SessionCounter>(Get<SaveLoadService>()));                     // 16
    Add<AnalyticsSaves>(std::make_unique<AnalyticsSaves>(Get<SaveLoadService>()));                     // 17
    Add<RewardedAdSaveSystem>(std::make_unique<RewardedAdSaveSystem>(Get<SaveLoadService>()));         // 18
    Add<FortuneWheelService>(std::make_unique<FortuneWheelService>(context, Get<SaveLoadService>()));  // 19
    Add<GameModeDataStore>(std::make_unique<GameModeDataStore>(Get<SaveLoadService>(), context));      // 20
    Add<IMoneyBank>(std::make_unique<MoneyBank>(Get<SaveLoadService>()));                              // 21
    // The currency is registered while the service is still held locally, since the pointer is
    // empty after the move into the locator.
    auto currencyService = std::make_unique<CurrencyService>();                                        // 22
    currencyService->Register(CurrencyType::Brainrot,
                              std::make_unique<EscapeForBrainrotsCurrency>(Get<SaveLoadService>()));
    Add<CurrencyService>(std::move(currencyService));
    Add<OfferShortcutRotationService>(std::make_unique<OfferShortcutRotationService>(context, 60.0f));  // 23
    Add<InternetConnectionChecker>(std::make_unique<InternetConnectionChecker>(context));               // 24
    // A remote config already in the locator is kept, and the services below are then built on
    // that one.
    if (!ServiceLocator::HasService<IRemoteConfig>())                                                   // 25
        Add<IRemoteConfig>(std::make_unique<FirebaseConfig>());
    Add<IAdManager>(std::make_unique<ZimbleAdManager>(Get<IRemoteConfig>(), Get<InternetConnectionChecker>(),  // 26
                                                      AdMobService::Instance()));
    Add<PlayerBikeStats>(std::make_unique<PlayerBikeStats>(Get<IRemoteConfig>()));       // 27
    Add<BonusService>(std::make_unique<BonusService>(context, Get<PlayerBikeStats>()));  // 28
    Add<FullscreenOfferTriggerService>(                                                  // 29
        std::make_unique<FullscreenOfferTriggerService>(Get<IRemoteConfig>(), Get<SessionCounter>()));
    // Needs the ad manager, the bank and the remote config, and is itself needed by the offer,
    // purchase, mode and subscription services below, which fixes its place between them.
    Add<SkinManager>(  // 30
        std::make_unique<SkinManager>(Get<IAdManager>(), Get<IMoneyBank>(), Get<IRemoteConfig>()));
    Add<InfernoOfferService>(  // 31
        std::make_unique<InfernoOfferService>(context, Get<SaveLoadService>(), Get<SkinManager>()));
    Add<InAppReviewService>(std::make_unique<InAppReviewService>(context, Get<SaveLoadService>(),  // 32
                                                                 Get<PopupArbiter>(), Get<IRemoteConfig>()));
    Add<PurchaseProcessingService>(std::make_unique<PurchaseProcessingService>(  // 33
        Get<BonusService>(), Get<SkipStoreService>(), Get<IAdManager>(), Get<SkinManager>(), Get<GameModeDataStore>()));
    Add<QuestService>(std::make_unique<QuestService>(Get<PlayerService>(), Get<IMoneyBank>(), context,  // 34
                                                     Get<SaveLoadService>(), Get<FortuneWheelService>(),
                                                     Get<IRemoteConfig>()));
    // The save service and the worlds sequence of its constructor stay unset.
    Add<GameModeManager>(std::make_unique<GameModeManager>(context, Get<PlayerBikeStats>(), nullptr, nullptr,  // 35
                                                           Get<IAdManager>(), Get<GameModeDataStore>(),
                                                           Get<SkinManager>(), Get<SceneLoadingService>()));
    Add<KeyCollectionService>(std::make_unique<KeyCollectionService>(Get<SaveLoadService>()));      // 36
    // Takes the mode manager, so it follows it; the worlds sequence and the bot keys in turn take
    // the level service.
    Add<LevelService>(std::make_unique<LevelService>(Get<SaveLoadService>(), Get<IRemoteConfig>(),  // 37
                                                     Get<GameModeManager>(), Get<WorldsDataService>()));
    Add<WorldsSequenceController>(std::make_unique<WorldsSequenceController>(Get<LevelService>()));   // 38
    Add<BotKeyManager>(std::make_unique<BotKeyManager>(Get<GameModeManager>(), Get<IRemoteConfig>(),  // 39
                                                       Get<KeyCollectionService>(), Get<PlayerService>(),
                                                       Get<LevelService>()));
    Add<ChestGameService>(  // 40
        std::make_unique<ChestGameService>(Get<KeyCollectionService>(), Get<TimestampService>()));
    // Not registered: it works through the events it subscribes to, for the whole run.
    Objects().gameModeAnalytics =
        std::make_unique<GameModeAnalytics>(Get<GameModeManager>(), Get<AnalyticsSaves>(), context);
    // Purchases are handed on to processing, skins and mode data, so the store comes after all
    // three. The provider belongs to the store service and is not registered, so it is not counted
    // among the services that must report.
    Add<IIAPService>(std::make_unique<MobileIAPService>(std::make_unique<IAPProvider>(),  // 41
                                                        Get<PurchaseProcessingService>(), Get<SkinManager>(),
                                                        Get<GameModeDataStore>()));
    // Comes last because it draws on the store registered just above as well as on skins, bonuses,
    // popups and the canvas.
    Add<SubscriptionRewardService>(std::make_unique<SubscriptionRewardService>(  // 42
        Get<IIAPService>(), Get<SkinManager>(), Get<SaveLoadService>(), Get<BonusService>(), Get<SkipStoreService>(),
        Get<PopupArbiter>(), Get<GameCanvasService>()));
}

// Handler shared by all services, called once for each that reports or fails. The call that
// completes the total carries the start-up on.
void Bootstrapper::OnServiceInitialized() {
    ++_serviceCounter;
    // The test is for equality, so the steps below run on one exact report. With 42 services the
    // 41st returns here and the 42nd goes on; a service that stays silent holds the count at 41
    // and no scene opens.
    if (_serviceCounter != static_cast<int>(ServiceLocator::Current()->GetAllServices().size())) return;
    InitializeInteractors();
    // Waits until here because its service works with the store, skins and bonuses, which have by
    // now been through Initialize or been logged as failed.
    Get<SubscriptionRewardService>().Start();
    if (FullscreenInAppOfferManager* offers = FullscreenInAppOfferManager::Instance()) offers->Initialize();
    // If remote config or the timeout came first, the scene loads at once. Otherwise OnResume is
    // queued and SdkReady runs it when the wait ends.
    if (_sdkIsReady)
        LoadScene();
    else
        _onSdkReady.push_back(&OnResume);
}

// Called once the services have reported, since the interactors connect services that must be set
// up first. GetManager returns a pointer that is used unchecked, so the skin manager must have a
// store for both the Bike and Player types.
void Bootstrapper::InitializeInteractors() {
    StartupObjects& objects = Objects();
    objects.bonusesInteractor = std::make_unique<BonusesInteractor>(Get<BonusService>(), Get<SaveLoadService>());
    SkinManager& skins = Get<SkinManager>();
    objects.bikeStoreInteractor =
        std::make_unique<SkinStoreInteractor>(*skins.GetManager(SkinType::Bike), SkinType::Bike, Get<IIAPService>());
    objects.playerStoreInteractor = std::make_unique<SkinStoreInteractor>(*skins.GetManager(SkinType::Player),
                                                                          SkinType::Player, Get<IIAPService>());
}

void Bootstrapper::FirebaseInit() {
    // Closes the gate that SdkReady opens again.
    _sdkIsReady = false;
    engine::Debug::Log("FirebaseInit");
    sdk::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith([](const engine::Task<sdk::DependencyStatus>& check) {
        // Delivered on the main thread; a check cut short by shutdown reports nothing.
        if (check.IsCompletedSuccessfully()) OnDependencyCheck(check.Result());
    });
    // The timer starts alongside the check rather than after it, so it also covers a check that
    // fails or takes too long.
    SdkTimeot();
}

void Bootstrapper::StartByteBrew() {
    sdk::ByteBrew::InitializeByteBrew();
}
void Bootstrapper::ReportUncaughtErrorsAsFatal() {
    sdk::Crashlytics::SetReportUncaughtExceptionsAsFatal(true);
}
void Bootstrapper::SendDelayedAnalyticsEvents() {
    Analytics::SendDelayedEvents();
}

// Runs when the dependency check has finished. On failure it returns with the gate still closed,
// and the start-up goes on when the timer of SdkTimeot runs out.
void Bootstrapper::OnDependencyCheck(sdk::DependencyStatus status) {
    if (status != sdk::DependencyStatus::Available) {
        engine::Debug::LogError(
            engine::Format("Could not resolve all Firebase dependencies: {0}", sdk::ToString(status)));
        return;
    }
    ReportUncaughtErrorsAsFatal();
    IRemoteConfig& remoteConfig = Get<IRemoteConfig>();
    // Subscribed before LoadConfig, so that a load finishing inside the call is not missed.
    Objects().sdkReadySubscription = remoteConfig.Loaded.Add(&SdkReady);
    remoteConfig.LoadConfig();
    // Held back until this point, where the dependencies are known to be available.
    SendDelayedAnalyticsEvents();
    engine::Debug::Log("Firebase dependencies resolved");
}

// Puts an upper limit of SDK_TIMEOUT_MS on the wait for remote config, so that a player without a
// connection still gets into the game.
void Bootstrapper::SdkTimeot() {
    engine::Delay(SDK_TIMEOUT_MS).ContinueWith([](const engine::Task<void>& wait) {
        // Nothing to do if the wait was cut short or the config arrived in time.
        if (!wait.IsCompletedSuccessfully() || _sdkIsReady) return;
        engine::Debug::Log("Remote config loading timeout");
        // Detached first, so that a config arriving after the timeout does not call SdkReady a
        // second time.
        if (ServiceLocator::HasService<IRemoteConfig>())
            Get<IRemoteConfig>().Loaded.Remove(Objects().sdkReadySubscription);
        SdkReady();
    });
}

// Opens the gate and runs whatever was waiting for it. If the services are still initializing the
// list is empty, and the last of them finds _sdkIsReady true and loads the scene itself. A further
// call also finds an empty list, because OnResume has taken itself out.
void Bootstrapper::SdkReady() {
    _sdkIsReady = true;
    // Over a copy: OnResume removes itself while the list runs.
    const std::vector<void (*)()> callbacks = _onSdkReady;
    for (void (*callback)() : callbacks)
        callback();
}

void Bootstrapper::OnResume() {
    // Removed before the scene is loaded, so that another SdkReady cannot load it twice.
    std::erase(_onSdkReady, &OnResume);
    LoadScene();
}

// Picks the first scene: the override if one is set, then straight into play if remote config asks
// for it and the player has no time yet, and otherwise the menu.
void Bootstrapper::LoadScene() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(audio->GetClips().backgroundMusic, 0);
    IRemoteConfig& remoteConfig = Get<IRemoteConfig>();
    engine::Debug::Log(engine::Format("REMOTE CONFIG IS LOADED: {0}", remoteConfig.IsLoaded()));

    GameModeManager& modes = Get<GameModeManager>();
    // Checked ahead of the remote flag, so a requested scene opens whatever the config says.
    const std::string& sceneOverride = Objects().firstSceneOverride;
    if (!sceneOverride.empty()) {
        // A mode's scene is entered through its mode, so it finds its level as from the menu.
        if (const GameModeType mode = modes.ModeOfScene(sceneOverride); mode != GameModeType::None)
            modes.LoadMode(mode, false, false);
        else
            Get<SceneLoadingService>().LoadScene(sceneOverride);
        return;
    }
    bool startWithGameplay = false;
    // After a timeout the config is not loaded; the flag is then not asked for and stays off,
    // which leads to the menu.
    if (remoteConfig.IsLoaded()) {
        try {
            startWithGameplay = remoteConfig.GetBool("first_start_with_gameplay");
        } catch (const std::exception& e) {
            // A malformed flag must not keep the first scene shut: it reads as off.
            engine::Debug::LogException(e);
        }
    }
    // NINE_NINES is both the default and the value compared with, so equality means no best time
    // is stored for world 1. A player who has one goes to the menu even with the flag on.
    if (startWithGameplay && Get<SaveLoadService>().GetInt(std::string(Constants::BEST_TIME_WORLD) + "1",
                                                           Constants::NINE_NINES) == Constants::NINE_NINES)
        modes.LoadMode(GameModeType::ClassicObby, false, false);
    else
        modes.ReturnToMenu();
}

// A launch counts as the first for as long as the music mute key is absent from the preferences,
// so writing that key anywhere ends it.
bool Bootstrapper::IsFirstLaunch() {
    return !engine::PlayerPrefs::HasKey(AudioManagerSettings::kMusicMuteKey);
}

// Waits for remote config again outside the normal start, with a limit of its own. If the config
// is already loaded the gate stays as it is, and the routine just ends after its second if the
// gate is open.
void Bootstrapper::WaitRemoteConfig() {
    IRemoteConfig& remoteConfig = Get<IRemoteConfig>();
    if (!remoteConfig.IsLoaded()) {
        _sdkIsReady = false;
        Objects().sdkReadySubscription = remoteConfig.Loaded.Add(&SdkReady);
    }
    // The context can have been destroyed by now, in which case no timeout is started.
    if (UpdateContext* context = _updateContext.Get()) context->StartRoutine(WaitRemoteConfigRoutine());
}

engine::Routine Bootstrapper::WaitRemoteConfigRoutine() {
    // Real time, so a paused or slowed game does not stretch the limit.
    co_await engine::WaitForSecondsRealtime(1.0f);
    // The config arrived within the second and SdkReady has already run.
    if (_sdkIsReady) co_return;
    engine::Debug::Log("Remote config loading timeout");
    // Unsubscribed before the direct call, for the same reason as in SdkTimeot: a late load must
    // not run SdkReady again.
    Get<IRemoteConfig>().Loaded.Remove(Objects().sdkReadySubscription);
    SdkReady();
}

}  // namespace game
