/*
 * Keeps one bike model and one rider model on a vehicle and swaps either while it runs. Fallback
 * prefabs go on first; a request then finds the skin's config, asks the provider for the gameplay
 * prefab and installs it if its token is still the newest for that kind. Installing prepares the
 * new model inactive, moves the vehicle's parts onto it and only then destroys the old one. A real
 * model on show holds one provider reference, returned when it is replaced or dropped. A player
 * vehicle follows the stores' selections; others use their own ids.
 */
#include "skins/swap/SkinChangeController.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "framework/startup/ServiceLocator.h"
#include "player/bike/BikeController.h"
#include "skins/assets/SkinAssetProvider.h"
#include "skins/config/SkinConfig.h"
#include "skins/store/ISkin.h"
#include "skins/store/ISkinStore.h"
#include "skins/store/SkinManager.h"
#include "skins/swap/BikeSkinComponent.h"
#include "skins/swap/PlayerSkinComponent.h"

namespace game {

using engine::GameObject;
using engine::Task;
using engine::Transform;

FW_REGISTER_COMPONENT(SkinChangeController, FW_FIELD(_isPlayer), FW_FIELD(_playersContainer), FW_FIELD(_hipTarget),
                      FW_FIELD(_leftFootTarget), FW_FIELD(_rightFootTarget), FW_FIELD(_leftHandTarget),
                      FW_FIELD(_rightHandTarget), FW_FIELD(_IKTargets), FW_FIELD(_bikeContainer),
                      FW_FIELD(_bikePedalingAudioSource), FW_FIELD(_ownerBikeController), FW_FIELD(_coil),
                      FW_FIELD(_rocket), FW_FIELD(_playerPrefabsConfig), FW_FIELD(_bikeSkinsConfig),
                      FW_FIELD(BikeSkinId), FW_FIELD(PlayerSkinId), FW_FIELD(_bikeModels), FW_FIELD(_handInnerOffset))

namespace {

constexpr const char* INACTIVE_ROOT_NAME = "[SkinChangeController] Inactive Instantiate Root";

// Makes the item a child of the point with no offset or rotation of its own. If either is missing
// the item stays where it is, under its present parent.
void MoveOnto(Transform* item, Transform* point) {
    if (!item || !point) return;
    item->SetParent(point, false);
    item->SetLocalPosition(engine::Vector3::zero());
    item->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace

// Looked up through the current rider on every call; a swap destroys that rider, so callers should
// ask again after PlayerSkinChanged.
engine::Animator* SkinChangeController::CurrentPlayerAnimator() const {
    PlayerSkinComponent* player = _currentPlayer.Get();
    return player ? player->Animator() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Start

void SkinChangeController::EnsureRuntimeInitialized() {
    // Public operations call this too, so they work before Awake has run. The flag is set ahead of
    // the work because installing the fallbacks raises change events, and a listener calling back
    // in must not start a second setup.
    if (_runtimeInitialized) return;
    _runtimeInitialized = true;
    // Comes before the fallbacks are installed, since their prefabs are read from the configs this
    // may replace.
    TakeSkinAssetProvider();
    if (ServiceLocator::HasService<SkinManager>()) {
        _skinManager = &ServiceLocator::GetService<SkinManager>();
        _bikeStore = _skinManager->GetManager(SkinType::Bike);
        _playerStore = _skinManager->GetManager(SkinType::Player);
    }
    InstallFallbackModels();
}

void SkinChangeController::TakeSkinAssetProvider() {
    if (!ServiceLocator::HasService<SkinAssetProvider>()) return;
    _skinAssetProvider = &ServiceLocator::GetService<SkinAssetProvider>();
    // The provider's configs take precedence over those set on the component; where it has none,
    // the component's own stays in use.
    if (PlatformPlayerSkinsConfig* players = _skinAssetProvider->PlayerSkinsConfig()) _playerPrefabsConfig = players;
    if (BikeSkinsConfig* bikes = _skinAssetProvider->BikeSkinsConfig()) _bikeSkinsConfig = bikes;
}

void SkinChangeController::Awake() {
    EnsureRuntimeInitialized();
    // Kept apart from the runtime flag: an earlier InstallSkins may have done the setup already,
    // yet the subscriptions and first requests below are still due, once.
    if (_awakeInitialized) return;
    _awakeInitialized = true;
    if (_isPlayer) {
        SubscribeToStores();
        UpdatePins();
        FollowBike();
        FollowPlayer();
    } else if (!_explicitSkinsInstalled) {
        // Skipped when InstallSkins ran before Awake, as it has already requested both skins.
        RequestBike(BikeSkinId);
        RequestPlayer(PlayerSkinId);
    }
}

void SkinChangeController::OnDestroy() {
    // Set first, so that a load finishing from here on hands its reference back instead of
    // installing a model.
    _isDestroyed = true;
    if (_isPlayer) UnsubscribeFromStores();
    ReleaseSkins(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Following the stores

void SkinChangeController::SubscribeToStores() {
    if (_bikeStore) _bikeStore->OnNewSelectedEvent.Add(this, &SkinChangeController::OnBikeSelected);
    if (_playerStore) _playerStore->OnNewSelectedEvent.Add(this, &SkinChangeController::OnPlayerSelected);
}

void SkinChangeController::UnsubscribeFromStores() {
    // The stores belong to the skin manager; a manager no longer registered took its events with it.
    if (!_skinManager || !ServiceLocator::HasService<SkinManager>() ||
        &ServiceLocator::GetService<SkinManager>() != _skinManager)
        return;
    if (_bikeStore) _bikeStore->OnNewSelectedEvent.Remove(this, &SkinChangeController::OnBikeSelected);
    if (_playerStore) _playerStore->OnNewSelectedEvent.Remove(this, &SkinChangeController::OnPlayerSelected);
}

// The argument is ignored; the store is asked for its selection instead, so this takes the same
// path as Awake and unlocking.
void SkinChangeController::OnBikeSelected(ISkin*) {
    FollowBike();
}

void SkinChangeController::OnPlayerSelected(ISkin*) {
    FollowPlayer();
}

void SkinChangeController::FollowBike() {
    // A selection made while locked is dropped, not queued. UnlockSkinChange catches up by reading
    // whatever is selected by then, so of several changes only the last is loaded.
    if (_lockSkinChange) return;
    UpdatePins();
    if (!_bikeStore) return;
    if (ISkin* selected = _bikeStore->GetSelectedSkin()) RequestBike(selected->Id());
}

void SkinChangeController::FollowPlayer() {
    if (_lockSkinChange) return;
    UpdatePins();
    if (!_playerStore) return;
    if (ISkin* selected = _playerStore->GetSelectedSkin()) RequestPlayer(selected->Id());
}

void SkinChangeController::UpdatePins() {
    // Pins are set as a pair, so both stores are needed; only a player vehicle sets them.
    if (!_isPlayer || !_skinAssetProvider || !_bikeStore || !_playerStore) return;
    ISkin* bike = _bikeStore->GetSelectedSkin();
    ISkin* player = _playerStore->GetSelectedSkin();
    const SkinConfig* playerCfg = player ? FindPlayerConfig(player->Id()) : nullptr;
    const SkinConfig* bikeCfg = bike ? FindBikeConfig(bike->Id()) : nullptr;
    // Avoids pinning the same pair again. Awake, for example, reaches this three times, directly
    // and through both follow methods, but with unchanged selections only the first call gets past
    // here. If just the bike changes, the pair is sent again with the same rider.
    if (playerCfg == _pinnedPlayerConfig && bikeCfg == _pinnedBikeConfig) return;
    _pinnedPlayerConfig = playerCfg;
    _pinnedBikeConfig = bikeCfg;
    _skinAssetProvider->PinSelected(playerCfg, bikeCfg);
}

// ---------------------------------------------------------------------------------------------------------------
// Operations

void SkinChangeController::InstallSkins(ISkin* bike, ISkin* player) {
    EnsureRuntimeInitialized();
    // Tells a later Awake not to request the ids a second time.
    _explicitSkinsInstalled = true;
    _installedBike = bike;
    _installedPlayer = player;
    BikeSkinId = bike ? bike->Id() : std::string();
    PlayerSkinId = player ? player->Id() : std::string();

    // Has to come before the released flag is cleared below: this call sets that flag, and puts
    // fallbacks in place of the real models while the new ones load.
    if (_isRealBikeLoaded || _isRealPlayerLoaded) ReleaseSkins(true);
    _releasedCurrentSkins = false;
    // Makes loads already under way stale. Suppose one holds token 3 and no real model is on show:
    // this gives 4 and the request below 5, so when the old load ends, 3 no longer matches and its
    // reference is returned.
    ++_bikeLoadToken;
    ++_playerLoadToken;
    // Fills a gap left by an earlier failure or by dropped models; a vehicle that has both models
    // keeps them until the loads finish.
    if (!_currentBike.Get() || !_currentPlayer.Get()) InstallFallbackModels();

    RequestBike(BikeSkinId);
    RequestPlayer(PlayerSkinId);
}

void SkinChangeController::ReleaseCurrentSkins() {
    EnsureRuntimeInitialized();
    // From here until InstallSkins clears the released flag, finished loads are refused, including
    // those started by UpdateBike or UpdatePlayerSkin.
    ReleaseSkins(true);
}

void SkinChangeController::LockSkinChange() {
    EnsureRuntimeInitialized();
    // Holds back only the following of the stores. UpdateBike, UpdatePlayerSkin and InstallSkins
    // still change models while locked, and loads already started still finish.
    _lockSkinChange = true;
}

void SkinChangeController::UnlockSkinChange() {
    EnsureRuntimeInitialized();
    _lockSkinChange = false;
    FollowBike();
    FollowPlayer();
}

void SkinChangeController::UpdateBike(const std::string& id) {
    EnsureRuntimeInitialized();
    RequestBike(id);
}

void SkinChangeController::UpdatePlayerSkin(const std::string& id) {
    EnsureRuntimeInitialized();
    RequestPlayer(id);
}

// ---------------------------------------------------------------------------------------------------------------
// Configuration lookup

const SkinConfig* SkinChangeController::FindBikeConfig(const std::string& id) const {
    // The provider answers first and the config asset is searched only if it has no match. An id
    // found in neither throws, which the request methods turn into a log entry, leaving the
    // current model on show.
    if (_skinAssetProvider)
        if (const SkinConfig* cfg = _skinAssetProvider->FindConfig(id)) return cfg;
    const BikeSkinsConfig* config = _bikeSkinsConfig.Get();
    if (!config) throw engine::InvalidOperationError("BikeSkinsConfig is missing.");
    // The map is keyed by config, not by id, so it is walked entry by entry; keys that are not set
    // are passed over.
    for (const auto& [key, value] : config->bikeGameplayPrefabs)
        if (const SkinConfig* cfg = key.Get(); cfg && cfg->GetId() == id) return cfg;
    throw engine::KeyNotFoundError("No bike skin config found for id " + id + " in BikeSkinsConfig.");
}

const SkinConfig* SkinChangeController::FindPlayerConfig(const std::string& id) const {
    // Same order as for bikes: provider first, then the rider config asset, then an exception.
    if (_skinAssetProvider)
        if (const SkinConfig* cfg = _skinAssetProvider->FindConfig(id)) return cfg;
    const PlatformPlayerSkinsConfig* config = _playerPrefabsConfig.Get();
    if (!config) throw engine::InvalidOperationError("PlatformPlayerSkinsConfig is missing.");
    for (const auto& [key, value] : config->playerGameplayRefs)
        if (const SkinConfig* cfg = key.Get(); cfg && cfg->GetId() == id) return cfg;
    throw engine::KeyNotFoundError("No player skin config found for id " + id + " in PlatformPlayerSkinsConfig.");
}

// ---------------------------------------------------------------------------------------------------------------
// Requests

void SkinChangeController::RequestBike(const std::string& id) {
    // Taken before any early return, so even a request that loads nothing cancels an older one.
    // With bike A on show, asking for B takes token 5 and asking for A again takes 6 and returns
    // below; when B arrives with 5 it is turned away and A stays.
    const int32_t token = ++_bikeLoadToken;
    // The provider may have been registered after this vehicle was set up, so it is looked for
    // again.
    if (!_skinAssetProvider) TakeSkinAssetProvider();
    if (!_skinAssetProvider) {
        engine::Debug::LogError("SkinAssetProvider is missing. Bike skin " + id + " will stay on fallback.", this);
        return;
    }
    const SkinConfig* cfg = nullptr;
    try {
        cfg = FindBikeConfig(id);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
        return;
    }
    // The real model for this config is already on show and holds its reference; loading again
    // would take a second one.
    if (_isRealBikeLoaded && _currentBikeConfig == cfg) {
        BikeSkinId = id;
        return;
    }
    const Task<GameObject*> load = _skinAssetProvider->LoadBikeGameplay(cfg);
    const engine::Ref<SkinChangeController> self(this);
    // Copied out of the controller, because the continuation has to reach the provider even when
    // the controller no longer exists.
    SkinAssetProvider* provider = _skinAssetProvider;
    // A model already at hand goes on at once, as an awaited load would; the continuation is not bound to this
    // vehicle, since a vehicle gone by then still owes the cache its reference.
    if (load.IsCompleted())
        OnBikeLoaded(self, provider, cfg, id, token, load);
    else
        load.ContinueWith([self, provider, cfg, id, token](const Task<GameObject*>& done) {
            OnBikeLoaded(self, provider, cfg, id, token, done);
        });
}

void SkinChangeController::RequestPlayer(const std::string& id) {
    // Riders have a counter of their own, so changing the bike does not cancel a rider still
    // loading.
    const int32_t token = ++_playerLoadToken;
    if (!_skinAssetProvider) TakeSkinAssetProvider();
    if (!_skinAssetProvider) {
        engine::Debug::LogError("SkinAssetProvider is missing. Player skin " + id + " will stay on fallback.", this);
        return;
    }
    const SkinConfig* cfg = nullptr;
    try {
        cfg = FindPlayerConfig(id);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e, this);
        return;
    }
    // As with bikes, returning here avoids taking another reference for the rider on show.
    if (_isRealPlayerLoaded && _currentPlayerConfig == cfg) {
        PlayerSkinId = id;
        return;
    }
    const Task<GameObject*> load = _skinAssetProvider->LoadPlayerGameplay(cfg);
    const engine::Ref<SkinChangeController> self(this);
    SkinAssetProvider* provider = _skinAssetProvider;
    // A finished load is installed within this call, so a cached rider appears without a frame of
    // fallback.
    if (load.IsCompleted())
        OnPlayerLoaded(self, provider, cfg, id, token, load);
    else
        load.ContinueWith([self, provider, cfg, id, token](const Task<GameObject*>& done) {
            OnPlayerLoaded(self, provider, cfg, id, token, done);
        });
}

void SkinChangeController::OnBikeLoaded(engine::Ref<SkinChangeController> self, SkinAssetProvider* provider,
                                        const SkinConfig* cfg, const std::string& id, int32_t token,
                                        const Task<GameObject*>& load) {
    SkinChangeController* controller = self.Get();
    // A failed load is logged and nothing is released; the model on show stays.
    if (!load.IsCompletedSuccessfully()) {
        engine::Debug::LogException(load.Error(), controller);
        return;
    }
    // The null test must come first, as the others read the controller. Any one of them means the
    // result is no longer wanted: vehicle gone, skins released, or a newer request made.
    if (!controller || controller->_isDestroyed || controller->_releasedCurrentSkins ||
        token != controller->_bikeLoadToken) {
        provider->Release(cfg, SkinAssetKind::BikeGameplay);
        return;
    }
    // Only a result of true leaves the reference with the controller, which returns it later in
    // InstallBikeModel or DropModels. When false comes back or the model is rejected, it is
    // returned here.
    try {
        // A model already on show keeps the reference it holds; this one is surplus.
        if (!controller->InstallBikeModel(load.Result(), id, cfg, true))
            provider->Release(cfg, SkinAssetKind::BikeGameplay);
    } catch (const std::exception& e) {
        provider->Release(cfg, SkinAssetKind::BikeGameplay);
        engine::Debug::LogException(e, controller);
    }
}

void SkinChangeController::OnPlayerLoaded(engine::Ref<SkinChangeController> self, SkinAssetProvider* provider,
                                          const SkinConfig* cfg, const std::string& id, int32_t token,
                                          const Task<GameObject*>& load) {
    SkinChangeController* controller = self.Get();
    if (!load.IsCompletedSuccessfully()) {
        engine::Debug::LogException(load.Error(), controller);
        return;
    }
    // Checked against the rider's own token; the other conditions are shared with the bike.
    if (!controller || controller->_isDestroyed || controller->_releasedCurrentSkins ||
        token != controller->_playerLoadToken) {
        provider->Release(cfg, SkinAssetKind::PlayerGameplay);
        return;
    }
    // Ownership follows the same rule as for bikes: the controller keeps the reference only if the
    // rider was newly installed.
    try {
        if (!controller->InstallPlayerModel(load.Result(), id, cfg, true))
            provider->Release(cfg, SkinAssetKind::PlayerGameplay);
    } catch (const std::exception& e) {
        provider->Release(cfg, SkinAssetKind::PlayerGameplay);
        engine::Debug::LogException(e, controller);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Installing

GameObject* SkinChangeController::MakeInactiveInstance(const GameObject& prefab, Transform* parent,
                                                       bool worldPositionStays) {
    // Instantiating under an inactive root means the copy is never active in the scene before it
    // has been bound. It is then switched off itself, so leaving the root does not wake it, and
    // moved out before the root is destroyed, which would otherwise take it along.
    GameObject* root = GameObject::Create(INACTIVE_ROOT_NAME);
    root->SetActive(false);
    GameObject* instance = GameObject::Instantiate(prefab, root->GetTransform(), false);
    instance->SetActive(false);
    instance->GetTransform()->SetParent(parent, worldPositionStays);
    engine::Object::DestroyImmediate(root);
    return instance;
}

bool SkinChangeController::InstallBikeModel(GameObject* prefab, const std::string& id, const SkinConfig* cfg,
                                            bool isReal) {
    if (!prefab) throw engine::ArgumentNullError("prefab");
    // Fallbacks carry no config, which is how later code knows there is no provider reference to
    // return for them.
    if (!isReal) cfg = nullptr;
    // Prefab, kind and config must all match for the model to count as already on show. The id is
    // still updated, but no event is raised and false tells the caller its reference is surplus.
    if (_currentBike.Get() && _currentBikePrefab.Get() == prefab && _isRealBikeLoaded == isReal &&
        _currentBikeConfig == cfg) {
        BikeSkinId = id;
        return false;
    }

    // Remembered now because the fields are overwritten before the old model is destroyed and its
    // reference returned.
    BikeSkinComponent* previous = _currentBike.Get();
    const SkinConfig* previousConfig = _currentBikeConfig;
    const bool previousReal = _isRealBikeLoaded;

    GameObject* instance = MakeInactiveInstance(*prefab, _bikeContainer.Get(), false);
    BikeSkinComponent* bike = instance->GetComponent<BikeSkinComponent>();
    // Everything that can reject the model happens here, before any field or vehicle part is
    // changed.
    try {
        if (!bike) throw engine::InvalidOperationError(prefab->GetName() + " has no BikeSkinComponent.");
        bike->Initialize(_ownerBikeController.Get(), _isPlayer, _bikePedalingAudioSource.Get());
    } catch (...) {
        // Never shown: it goes at once, and the vehicle keeps the model it had.
        engine::Object::DestroyImmediate(instance);
        throw;
    }

    // The targets ride on the old model's containers and would be destroyed with it, so they go
    // back to the vehicle first. If the new model has three containers for four targets, the
    // fourth simply stays here.
    for (const engine::Ref<Transform>& target : _IKTargets)
        if (Transform* t = target.Get()) t->SetParent(GetTransform(), true);

    // Set before PlacePlayer runs, since it reads the current bike to find the rider's new parent.
    _currentBike = bike;
    _currentBikePrefab = prefab;
    _currentBikeConfig = cfg;
    _isRealBikeLoaded = isReal;

    instance->SetActive(true);
    // The rider is a child of the old bike at this point; it has to be moved over before that bike
    // is destroyed below.
    if (_currentPlayer.Get()) PlacePlayer();

    MoveOnto(_coil.Get(), bike->CoilPoint());
    MoveOnto(_rocket.Get(), bike->RocketPoint());
    const auto& containers = bike->IKTargetContainers();
    // Target and container are paired by index, up to the end of the shorter list.
    for (size_t i = 0; i < _IKTargets.size() && i < containers.size(); ++i)
        MoveOnto(_IKTargets[i].Get(), containers[i].Get());

    if (previous) {
        engine::Object::Destroy(previous->GetGameObject());
        // Only a real model holds a reference; a replaced fallback has nothing to give back.
        if (previousReal && previousConfig && _skinAssetProvider)
            _skinAssetProvider->Release(previousConfig, SkinAssetKind::BikeGameplay);
    }
    BikeSkinId = id;
    // Raised last, so listeners find the new model placed, the fields current and the id set.
    BikeSkinChanged.Invoke();
    return true;
}

bool SkinChangeController::InstallPlayerModel(GameObject* prefab, const std::string& id, const SkinConfig* cfg,
                                              bool isReal) {
    if (!prefab) throw engine::ArgumentNullError("prefab");
    if (!isReal) cfg = nullptr;
    if (_currentPlayer.Get() && _currentPlayerPrefab.Get() == prefab && _isRealPlayerLoaded == isReal &&
        _currentPlayerConfig == cfg) {
        PlayerSkinId = id;
        return false;
    }

    PlayerSkinComponent* previous = _currentPlayer.Get();
    const SkinConfig* previousConfig = _currentPlayerConfig;
    const bool previousReal = _isRealPlayerLoaded;

    // Keeps the prefab's world placement for now; PlacePlayer sets the final position once there
    // is a bike.
    GameObject* instance = MakeInactiveInstance(*prefab, _playersContainer.Get(), true);
    PlayerSkinComponent* player = instance->GetComponent<PlayerSkinComponent>();
    // Checked before any field changes, so a prefab without the component leaves the old rider in
    // place.
    if (!player) {
        engine::Object::DestroyImmediate(instance);
        throw engine::InvalidOperationError(prefab->GetName() + " has no PlayerSkinComponent.");
    }

    // The constraints are pointed at the vehicle's own targets, not at the bike. A later bike swap
    // moves those targets onto the new containers, so the rider needs no rebinding. This is done
    // while the rider is inactive, before its rig can run with unset targets.
    if (engine::MultiParentConstraint* hip = player->Hip.Get()) hip->SetSourceObject(0, _hipTarget.Get());
    if (engine::TwoBoneIKConstraint* ik = player->LeftFoot.Get()) ik->SetTarget(_leftFootTarget.Get());
    if (engine::TwoBoneIKConstraint* ik = player->RightFoot.Get()) ik->SetTarget(_rightFootTarget.Get());
    if (engine::TwoBoneIKConstraint* ik = player->LeftHand.Get()) ik->SetTarget(_leftHandTarget.Get());
    if (engine::TwoBoneIKConstraint* ik = player->RightHand.Get()) ik->SetTarget(_rightHandTarget.Get());

    // A negative result means the layer is not defined; the instance then keeps the layer of its
    // prefab.
    if (!_isPlayer)
        if (const int bot = GameObject::NameToLayer("Bot"); bot >= 0) instance->SetLayer(bot);

    _currentPlayer = player;
    _currentPlayerPrefab = prefab;
    _currentPlayerConfig = cfg;
    _isRealPlayerLoaded = isReal;

    // Seated before being activated, so the rider does not show up at its prefab position first.
    PlacePlayer();
    instance->SetActive(true);

    if (previous) {
        // The bike is untouched by a rider swap; only the old rider object goes, along with its
        // reference if it was real.
        engine::Object::Destroy(previous->GetGameObject());
        if (previousReal && previousConfig && _skinAssetProvider)
            _skinAssetProvider->Release(previousConfig, SkinAssetKind::PlayerGameplay);
    }
    PlayerSkinId = id;
    PlayerSkinChanged.Invoke();
    return true;
}

void SkinChangeController::PlacePlayer() {
    BikeSkinComponent* bike = _currentBike.Get();
    PlayerSkinComponent* player = _currentPlayer.Get();
    // Both installers call this, and whichever model is installed first finds the other missing.
    // The second one then does the seating.
    if (!bike || !player) return;
    Transform* rider = player->GetTransform();
    Transform* container = bike->PlayerModelContainer() ? bike->PlayerModelContainer() : bike->GetTransform();
    // Keeping the world transform preserves the rider's world size under a scaled container.
    // Position and rotation are then set explicitly; without a player point the position stays as
    // it was.
    rider->SetParent(container, true);
    if (Transform* point = bike->PlayerPoint()) rider->SetPosition(point->GetPosition());
    rider->SetLocalRotation(engine::Quaternion::identity());
}

void SkinChangeController::InstallFallbackModels() {
    // Bike and rider are handled separately: a missing or faulty fallback for one is logged and
    // the other is still installed.
    GameObject* bike = _bikeSkinsConfig.Get() ? _bikeSkinsConfig->fallbackBikeGameplay.Get() : nullptr;
    if (!bike) {
        // The real model stays on show, so it keeps its reference until something replaces it.
        engine::Debug::LogError("Missing BikeSkinsConfig.fallbackBikeGameplay.", this);
    } else {
        try {
            // Replaces a real bike as well, and InstallBikeModel returns that bike's reference.
            // The id is passed through unchanged, so BikeSkinId still names the wanted skin while
            // the fallback is on show.
            InstallBikeModel(bike, BikeSkinId, nullptr, false);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, this);
        }
    }

    GameObject* player = _playerPrefabsConfig.Get() ? _playerPrefabsConfig->fallbackPlayerGameplay.Get() : nullptr;
    if (!player) {
        engine::Debug::LogError("Missing PlatformPlayerSkinsConfig.fallbackPlayerGameplay.", this);
    } else if (!player->GetComponent<PlayerSkinComponent>()) {
        engine::Debug::LogError(player->GetName() + " has no PlayerSkinComponent.", this);
    } else {
        try {
            // If the fallback rider is already on show this changes nothing and raises no event.
            InstallPlayerModel(player, PlayerSkinId, nullptr, false);
        } catch (const std::exception& e) {
            engine::Debug::LogException(e, this);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Releasing

void SkinChangeController::ReleaseSkins(bool withFallbacks) {
    // The first release cancels pending loads and, if asked to, swaps in the fallbacks. Repeating
    // it with fallbacks does nothing. Without fallbacks the models are dropped in either case:
    // after ReleaseCurrentSkins, OnDestroy arrives with the flag already set and still reaches
    // DropModels.
    if (!_releasedCurrentSkins) {
        _releasedCurrentSkins = true;
        ++_bikeLoadToken;
        ++_playerLoadToken;
        if (withFallbacks && !_isDestroyed) {
            InstallFallbackModels();
            return;
        }
    } else if (withFallbacks) {
        return;
    }
    // Also after an earlier release: a real model that no fallback could replace still holds its reference.
    DropModels();
}

void SkinChangeController::DropModels() {
    // References are returned before the fields are cleared, as the configs name what to release.
    if (_skinAssetProvider) {
        if (_isRealBikeLoaded && _currentBikeConfig)
            _skinAssetProvider->Release(_currentBikeConfig, SkinAssetKind::BikeGameplay);
        if (_isRealPlayerLoaded && _currentPlayerConfig)
            _skinAssetProvider->Release(_currentPlayerConfig, SkinAssetKind::PlayerGameplay);
    }
    if (BikeSkinComponent* bike = _currentBike.Get()) engine::Object::Destroy(bike->GetGameObject());
    if (PlayerSkinComponent* player = _currentPlayer.Get()) engine::Object::Destroy(player->GetGameObject());
    // With the fields cleared, a second call finds no model to destroy and no reference to return,
    // and InstallSkins sees that fallbacks are needed again.
    _currentBike = nullptr;
    _currentPlayer = nullptr;
    _currentBikePrefab = nullptr;
    _currentPlayerPrefab = nullptr;
    _currentBikeConfig = nullptr;
    _currentPlayerConfig = nullptr;
    _isRealBikeLoaded = false;
    _isRealPlayerLoaded = false;
}

}  // namespace game
